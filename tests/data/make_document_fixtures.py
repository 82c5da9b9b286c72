#!/usr/bin/python3
"""Writes the fixtures of question lists kept in Word and in plain text.

A teacher types a paper in a word processor: LibreOffice Writer (`soffice`,
Debian's libreoffice-writer-nogui) opens each typed page below (headings,
automatic numbering, tables, a picture) and saves it as .docx, as Word or
WPS would. The equation fixture is written as Word writes an equation
(OMML inside a paragraph), since Writer saves its own formula objects; it also
holds a field (its code and its result) and options a tab apart. The text lists are saved in UTF-8, GB18030 and UTF-16. The exported paper comes
from the client's own export (run by the round-trip test of bankpad_tests, so
build first). Run with /usr/bin/python3; the outputs are committed beside this
script.
"""
import base64
import os
import shutil
import subprocess
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))

# A typed paper: headings, sections, options on one line and on several,
# answers after the options and in the stem's brackets, analyses, points.
TYPED = """<h1>第一章 总论</h1>
<p>一、单项选择题</p>
<p>1. 会计的基本职能是（  ）。</p>
<p>A. 核算和监督  B. 预测和决策</p>
<p>C. 计划和控制  D. 分析和考核</p>
<p>答案：A</p>
<p>解析：会计的基本职能是核算与监督。</p>
<p>2、下列属于资产的是（ C ）（2分）</p>
<p>A．预收账款</p>
<p>B．实收资本</p>
<p>C．库存现金</p>
<p>二、多项选择题</p>
<p>1．下列属于资产的有（ ）</p>
<p>(A) 库存现金 (B) 预收账款 (C) 应收账款</p>
<p>【答案】AC</p>
<h1>第二章 会计要素</h1>
<p>三、判断题</p>
<p>1. 会计主体一定是法律主体。（×）</p>
"""

# Word's automatic numbering: the numbers are not in the text. The chapter is
# a heading without 第N章.
NUMBERED = """<h2>资产类</h2>
<p>一、单项选择题</p>
<ol><li>资产负债表是（ ）报表。</li></ol>
<p>A. 静态 B. 动态</p>
<p>答案：A</p>
<ol start="2"><li>利润表是（ ）报表。</li></ol>
<p>A. 静态 B. 动态</p>
<p>答案：B</p>
"""

# The answers in a table at the end, cell by cell.
TABLE = """<p>一、单项选择题</p>
<p>1. 甲</p><p>A. 一 B. 二</p>
<p>2. 乙</p><p>A. 一 B. 二</p>
<p>3. 丙</p><p>A. 一 B. 二 C. 三</p>
<p>参考答案</p>
<table border="1"><tr><td>1</td><td>2</td><td>3</td></tr>
<tr><td>B</td><td>A</td><td>C</td></tr></table>
"""

PIXEL = base64.b64encode(bytes.fromhex(
    "89504e470d0a1a0a0000000d4948445200000001000000010806000000"
    "1f15c4890000000d49444154789c6360f8ffff3f0005fe02fe0def46b8"
    "0000000049454e44ae426082")).decode()
PICTURE = f"""<p>1. 看图回答（ ）</p>
<p><img src="data:image/png;base64,{PIXEL}" width="20" height="20"></p>
<p>A. 一 B. 二</p>
<p>答案：A</p>
<p>2. 没有图</p>
<p>A. 一 B. 二</p>
<p>答案：B</p>
"""

TEXT = """第一章 总论
一、单项选择题
1. 会计的基本职能是（  ）。
A. 核算和监督  B. 预测和决策
答案：A
二、判断题
1. 会计主体一定是法律主体。
答案：错
"""

EQUATION_DOCUMENT = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" \
xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math"><w:body>
<w:p><w:r><w:t xml:space="preserve">1. 求 </w:t></w:r><m:oMath><m:r><m:t>x</m:t></m:r>\
</m:oMath><w:r><w:t xml:space="preserve"> 的值（ ）</w:t></w:r></w:p>
<w:p><w:r><w:t>A. 1 B. 2</w:t></w:r></w:p>
<w:p><w:r><w:t>答案：A</w:t></w:r></w:p>
<w:p><w:r><w:t xml:space="preserve">2. 一年有</w:t></w:r><w:r><w:fldChar w:fldCharType="begin"/>\
</w:r><w:r><w:instrText xml:space="preserve"> = 2 * 2 </w:instrText></w:r><w:r>\
<w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>4</w:t></w:r><w:r>\
<w:fldChar w:fldCharType="end"/></w:r><w:r><w:t>个季度（ ）</w:t></w:r></w:p>
<w:p><w:r><w:t>A. 对</w:t><w:tab/><w:t>B. 错</w:t></w:r></w:p>
<w:p><w:r><w:t>答案：A</w:t></w:r></w:p>
</w:body></w:document>"""


def writer_docx(html, name, work):
    source = os.path.join(work, name + ".html")
    with open(source, "w", encoding="utf-8") as f:
        f.write('<html><head><meta charset="utf-8"></head><body>' + html + "</body></html>")
    subprocess.run(["soffice", "--headless", "--convert-to", "docx:MS Word 2007 XML",
                    "--outdir", work, source], check=True, capture_output=True)
    shutil.copy(os.path.join(work, name + ".docx"), os.path.join(HERE, name + ".docx"))


def word_docx(document, name):
    parts = {
        "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8"?><Types xmlns='
        '"http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension='
        '"rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/><Override PartName='
        '"/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.'
        'wordprocessingml.document.main+xml"/></Types>',
        "_rels/.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns='
        '"http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" '
        'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        'officeDocument" Target="word/document.xml"/></Relationships>',
        "word/document.xml": document,
    }
    with zipfile.ZipFile(os.path.join(HERE, name + ".docx"), "w", zipfile.ZIP_DEFLATED) as z:
        for part, text in parts.items():
            z.writestr(part, text)


def hostile():
    """Files that must be refused with a reason: an entity-expanding DTD, a
    zip bomb (a document.xml thousands of times smaller packed), a .docx cut
    short."""
    word_docx('<?xml version="1.0"?><!DOCTYPE d [<!ENTITY a "aaaaaaaaaa">'
              '<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]><w:document xmlns:w='
              '"http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p>'
              '<w:r><w:t>&b;</w:t></w:r></w:p></w:body></w:document>', "list_hostile_entity")
    word_docx('<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/'
              'wordprocessingml/2006/main"><w:body>' + " " * (50 * 1024 * 1024) +
              "</w:body></w:document>", "list_hostile_bomb")
    with open(os.path.join(HERE, "list_typed.docx"), "rb") as f:
        whole = f.read()
    with open(os.path.join(HERE, "list_hostile_truncated.docx"), "wb") as f:
        f.write(whole[: len(whole) // 2])


def exported(work):
    """The client's export of a paper (with answers and analyses), written by
    the round-trip test, opened by Writer as the GB18030 text it is and saved
    as .docx, as a teacher would."""
    tests = os.path.join(HERE, "..", "..", "build", "tests", "bankpad_tests")
    subprocess.run([tests, "--gtest_filter=DocumentImport.AnExportedPaper*"],
                   env=dict(os.environ, EXPORT_FIXTURE_DIR=work), capture_output=True)
    subprocess.run(["soffice", "--headless", "--infilter=Text (encoded):GB_18030,CRLF,,",
                    "--convert-to", "docx:MS Word 2007 XML", "--outdir", work,
                    os.path.join(work, "list_exported.txt")], check=True, capture_output=True)
    shutil.copy(os.path.join(work, "list_exported.docx"), os.path.join(HERE, "list_exported.docx"))


def main():
    work = tempfile.mkdtemp()
    try:
        writer_docx(TYPED, "list_typed", work)
        writer_docx(NUMBERED, "list_numbered", work)
        writer_docx(TABLE, "list_table", work)
        writer_docx(PICTURE, "list_picture", work)
        exported(work)
    finally:
        shutil.rmtree(work)
    word_docx(EQUATION_DOCUMENT, "list_equation")
    hostile()
    for suffix, encoding in (("utf8", "utf-8-sig"), ("gb18030", "gb18030"), ("utf16", "utf-16")):
        with open(os.path.join(HERE, f"list_{suffix}.txt"), "w", encoding=encoding,
                  newline="\r\n") as f:
            f.write(TEXT)


main()
