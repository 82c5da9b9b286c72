#!/usr/bin/python3
"""Writes the fixtures of the import-by-format tests from one source table.

python3-openpyxl writes the source workbook; LibreOffice (`soffice`, Debian's
libreoffice-calc-nogui) opens it, computes its formulas and saves it as .xlsx,
.xls and UTF-8 CSV, as a teacher's office program would. The CSV variants
(with a byte order mark, GB18030, tab-separated) are made from that CSV, and
the long-cell files (.xlsx and CSV only) directly. The outputs are committed,
so the tests need none of these tools.
"""
import csv
import datetime
import os
import shutil
import subprocess
import tempfile

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER = ["题干", "选项A", "选项B", "选项C", "选项D", "选项E", "答案", "章节", "解析", "分值"]

# Every answer rule, the strip rule, numbers, a date, a date-time, a formula,
# booleans, CJK punctuation and an apostrophe in a chapter name. Row 14 (stem
# empty) stops the import; row 15 is left out.
ROWS = [
    ["单选：计算机的英文？", "A、computer", "B、mouse", "C、disk", "D、cpu", None, "A", "第一章 基础", "常识。", 2],
    ["多选，选出输入设备", "键盘", "鼠标", "显示器", "扫描仪", None, "ABD", "第一章 基础", "显示器输出。", 3],
    ["判断：内存断电丢失", "正确", "错误", None, None, None, "0", "第一章 基础", None, 1],
    ["判断：硬盘断电丢失", "正确", "错误", None, None, None, 1, "第一章 基础", None, 1.5],
    ["小写答案b", "甲", "乙", "丙", "丁", None, "b", "第二章 O'Brien的网络", "“引号”、《书名》。", 2],
    ["看不懂的答案", "甲", "乙", None, None, None, "Z", "第二章 O'Brien的网络", None, 2],
    ["数字选项", 1946, 3.5, -2, 1e-05, 123456789, "C", "第二章 O'Brien的网络", None, 0.5],
    ["日期选项", datetime.date(2026, 12, 1), datetime.datetime(2026, 12, 1, 9, 30, 0), None, None, None, "A", "第三章 日期", None, 2],
    ["公式与布尔", "=1+1", True, False, "丁", None, "B", "第三章 日期", "=\"解析\"&\"公式\"", 2],
    ["全角标点：（　）？", "Ａ．全角", "Ｂ．选项", None, None, None, "A", "第三章 日期", "；：！", 2],
    ["E选项", "甲", "乙", "丙", "丁", "戊", "E", "第三章 日期", None, 2],
    ["多选含E", "甲", "乙", "丙", "丁", "戊", "ACE", "第三章 日期", None, 4],
    [None, "停在这里", None, None, None, None, None, None, None, None],
    ["之后这一行不导入", "甲", "乙", None, None, None, "A", "第三章 日期", None, 2],
]


def source_workbook(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "题库"
    sheet.append(HEADER)
    for row in ROWS:
        sheet.append(row)
    for cells in sheet.iter_rows(min_row=2):
        for cell in cells:
            if isinstance(cell.value, datetime.datetime):
                cell.number_format = "yyyy-mm-dd hh:mm:ss"
            elif isinstance(cell.value, datetime.date):
                cell.number_format = "yyyy-mm-dd"
    book.save(path)


def convert(source, target_format, filter_options, out_dir):
    subprocess.run(["soffice", "--headless", "--convert-to",
                    target_format + (":" + filter_options if filter_options else ""),
                    "--outdir", out_dir, source], check=True, capture_output=True)


def main():
    work = tempfile.mkdtemp()
    try:
        source = os.path.join(work, "import_formats.xlsx")
        source_workbook(source)
        out = os.path.join(work, "out")
        os.mkdir(out)
        convert(source, "xlsx", "Calc MS Excel 2007 XML", out)
        convert(source, "xls", "MS Excel 97", out)
        convert(source, "csv", "Text - txt - csv (StarCalc):44,34,76,1", out)
        for suffix in ("xlsx", "xls", "csv"):
            shutil.copy(os.path.join(out, "import_formats." + suffix), HERE)
    finally:
        shutil.rmtree(work)

    with open(os.path.join(HERE, "import_formats.csv"), encoding="utf-8") as f:
        text = f.read()
    with open(os.path.join(HERE, "import_formats_bom.csv"), "w", encoding="utf-8-sig", newline="") as f:
        f.write(text)
    with open(os.path.join(HERE, "import_formats_gb18030.csv"), "w", encoding="gb18030", newline="") as f:
        f.write(text)
    rows = list(csv.reader(text.splitlines(keepends=True)))
    with open(os.path.join(HERE, "import_formats_tab.csv"), "w", encoding="utf-8", newline="") as f:
        csv.writer(f, delimiter="\t", lineterminator="\r\n").writerows(rows)

    # A 20,000-character stem, with a quoted line break in the CSV.
    long_row = ["长" * 20000, "甲\n乙", "丙", None, None, None, "A", "长章节", None, 2]
    book = openpyxl.Workbook()
    book.active.append(HEADER)
    book.active.append(long_row)
    book.save(os.path.join(HERE, "import_long.xlsx"))
    with open(os.path.join(HERE, "import_long.csv"), "w", encoding="utf-8", newline="") as f:
        csv.writer(f, lineterminator="\r\n").writerows(
            [HEADER, ["" if v is None else v for v in long_row]])


def hostile_workbooks():
    """A part that expands 1,000 times, and shared strings with an entity expansion."""
    import zipfile
    with zipfile.ZipFile(os.path.join(HERE, "hostile_bomb.xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("xl/workbook.xml", " " * (20 * 1024 * 1024))
    with zipfile.ZipFile(os.path.join(HERE, "import_formats.xlsx")) as good, \
            zipfile.ZipFile(os.path.join(HERE, "hostile_entity.xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
        for item in good.infolist():
            data = good.read(item.filename)
            if item.filename == "xl/sharedStrings.xml":
                data = ('<?xml version="1.0"?><!DOCTYPE lol [<!ENTITY a "aaaaaaaaaa">'
                        '<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>'
                        '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                        '<si><t>&b;</t></si></sst>').encode()
            z.writestr(item, data)


if __name__ == "__main__":
    main()
    hostile_workbooks()
