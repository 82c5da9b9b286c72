#!/usr/bin/python3
"""Writes the fixtures of cells shown as the teacher sees them.

python3-openpyxl writes a workbook the way Excel stores one: numbers with
number formats (percent, currency, thousands, decimals, 年月日, weekdays,
text), booleans, formulas, error values and a chapter cell merged over its
rows. openpyxl saves no formula results, so that file is also the fixture of
formulas never calculated (cells_uncalculated.xlsx). LibreOffice (`soffice`,
Debian's libreoffice-calc-nogui) opens it, calculates it and saves it as
.xlsx, .xls and CSV (cells as shown), as a teacher's office program would.
Run with /usr/bin/python3; the outputs are committed beside this script.
"""
import datetime
import os
import shutil
import subprocess
import tempfile

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER = ["题干", "选项A", "选项B", "选项C", "选项D", "选项E", "答案", "章节", "解析", "分值"]
DAY = datetime.date(1949, 10, 1)

# Each cell either a value or (value, number format).
ROWS = [
    ["增长率是多少？", (0.13, "0%"), (0.125, "0.00%"), (1, "0%"), None, None, "A", "格式", None, 2],
    ["价格是多少？", (1200, '"¥"#,##0.00'), (1200, '[$¥-804]#,##0.00'), (10000, "#,##0"),
     (3.5, "0.00"), None, "B", "格式", None, (2, "0.0")],
    ["哪一天？", (DAY, 'yyyy"年"m"月"d"日"'), (DAY, "yyyy-mm-dd"), (DAY, "[$-804]aaaa"),
     (DAY, "yyyy/m/d"), None, "C", "格式", None, 2],
    ["几点？", (datetime.time(18, 0), "h:mm AM/PM"), (datetime.time(9, 30), "hh:mm:ss"),
     (datetime.datetime(2024, 1, 5, 18, 0), "yyyy-mm-dd hh:mm"), None, None, "A", "格式", None, 2],
    ["编号是多少？", (42, "00000"), (-5, "0;(0)"), (12345, "0.00E+00"), ("007", "@"), None,
     "D", "格式", None, 2],
    ["布尔与公式", True, False, "=1+1", '="公式"&"文本"', None, "A", "公式", "=\"解析\"&\"公式\"", 2],
    ["错误值", "=NA()", "=1/0", "甲", None, None, "C", "公式", None, 2],
    ["合并的章节一", "甲", "乙", None, None, None, "A", "合并章", None, 1],
    ["合并的章节二", "丙", "丁", None, None, None, "B", None, None, 1],
    ["合并的章节三", "戊", "己", None, None, None, "A", None, None, 1],
]


def source_workbook(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "题库"
    sheet.append(HEADER)
    for row_number, row in enumerate(ROWS, start=2):
        for column, item in enumerate(row, start=1):
            value, number_format = item if isinstance(item, tuple) else (item, None)
            if value is None:
                continue
            cell = sheet.cell(row=row_number, column=column, value=value)
            if number_format:
                cell.number_format = number_format
    merged_from = 2 + [r[0] for r in ROWS].index("合并的章节一")
    sheet.merge_cells(start_row=merged_from, start_column=8, end_row=merged_from + 2, end_column=8)
    book.save(path)


def convert(source, target_format, out_dir):
    subprocess.run(["soffice", "--headless", "--convert-to", target_format, "--outdir", out_dir,
                    source], check=True, capture_output=True)


def main():
    work = tempfile.mkdtemp()
    try:
        source = os.path.join(work, "cells_shown.xlsx")
        source_workbook(source)
        shutil.copy(source, os.path.join(HERE, "cells_uncalculated.xlsx"))
        out = os.path.join(work, "out")
        os.mkdir(out)
        convert(source, "xlsx:Calc MS Excel 2007 XML", out)
        convert(source, "xls:MS Excel 97", out)
        convert(source, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true", out)
        for suffix in ("xlsx", "xls", "csv"):
            shutil.copy(os.path.join(out, "cells_shown." + suffix), HERE)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
