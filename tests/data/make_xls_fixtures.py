#!/usr/bin/python3
"""Writes the spreadsheet fixtures of the editor's import tests (Debian's python3-xlwt).

The long-cell workbook is saved by LibreOffice (`soffice`, Debian's
libreoffice-calc-nogui), as a teacher's office program would save it; it is
skipped when soffice is missing. The outputs are committed, so the tests need
neither tool.
"""
import csv
import os
import shutil
import subprocess
import tempfile
import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER = ["题干", "选项A", "选项B", "选项C", "选项D", "选项E", "答案", "章节", "解析", "分值"]


def write(name, rows):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for column, title in enumerate(HEADER):
        sheet.write(0, column, title)
    for row, values in enumerate(rows, start=1):
        for column, value in enumerate(values):
            if value is not None:
                sheet.write(row, column, value)
    book.save(os.path.join(HERE, name))


def question(stem, answer, chapter, options=("甲", "乙", "丙", "丁", None), analysis="解析", points=2):
    return (stem,) + tuple(options) + (answer, chapter, analysis, points)


# Rows 2..12 are questions; row 13 has only blanks in column 1 and ends the import,
# so row 14 is never read.
RULES = [
    question("单选小写a", "a", "第一章"),                                       # 2
    question(" 单选小写b ", " b ", " 第一章 ", points=2.5),                     # 3
    question("多选AC", "AC", "第一章"),                                         # 4
    question("多选小写ac", "ac", "第二章"),                                     # 5
    question("判断1", "1", "第二章", options=("正确", "错误", None, None, None)),  # 6
    question("无法识别F", "F", "第二章"),                                       # 7
    question("多选空答案", None, "第二章"),                                     # 8
    question("去掉字母", "A", "第三章", options=("A、词", "B.乙", "AB", "D", "E xxx")),    # 9
    question("保留字母", "B", "第三章", options=(" A.xxx", "AB", "CD", "DE", "EEE")),     # 10
    question("ABC", "C", "第三章", options=("ABC", "BBB", "C", "D丁", None)),              # 11
    question("无法识别7", "7", "第三章"),                                       # 12
    ("   ", "甲", "乙", None, None, None, "A", "第三章", None, 1),                # 13
    question("不应导入", "A", "第三章"),                                        # 14
]

EMPTY_ROW_2 = [
    (None, "甲", "乙", None, None, None, "A", "第一章", None, 1),
    question("第三行不应导入", "A", "第一章"),
]


# Row 3's stem is a formula, which the reader takes for a blank cell: the import
# stops there and rows 4 and 5 are left out (the final box says so).
FORMULA_STOP = [
    question("第二行", "A", "第一章"),
    (xlwt.Formula('"公式"&"题干"'), "甲", "乙", None, None, None, "A", "第一章", None, 1),
    question("第四行", "B", "第一章"),
    (None, None, None, None, None, None, None, None, "只有解析", None),
]


def write_long_cell(name):
    """A template whose second row has a stem of 8,400 Chinese characters, saved by LibreOffice."""
    soffice = shutil.which("soffice")
    if not soffice:
        print("soffice not found: %s not written" % name)
        return
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "long.csv")
        with open(source, "w", encoding="utf-8", newline="") as out:
            rows = csv.writer(out)
            rows.writerow(HEADER)
            rows.writerow(question("长" * 8400, "A", "第一章"))
            rows.writerow(question("短题", "B", "第一章"))
        subprocess.run([soffice, "--headless", "--infilter=CSV:44,34,76", "--convert-to",
                        "xls:MS Excel 97", "--outdir", work, source], check=True,
                       stdout=subprocess.DEVNULL)
        shutil.copy(os.path.join(work, "long.xls"), os.path.join(HERE, name))


def main():
    write("import_rules.xls", RULES)
    write("import_empty_row2.xls", EMPTY_ROW_2)
    write("import_formula_stop.xls", FORMULA_STOP)
    write_long_cell("import_long_cell.xls")
    with open(os.path.join(HERE, "import_broken.xls"), "wb") as broken:
        broken.write(b"this is not a workbook\x00\x01\x02" * 40)


if __name__ == "__main__":
    main()
