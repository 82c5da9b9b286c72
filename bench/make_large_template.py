#!/usr/bin/python3
"""Writes a large import template for the import benchmark: .xls with Debian's
python3-xlwt, .xlsx with python3-openpyxl (as a teacher's tools write them).
   make_large_template.py <output.xls|output.xlsx> <rows> <chapters>"""
import random
import sys

POOL = "计算机网络操作系统数据结构软件工程程序设计存储器处理器输入输出设备文件管理进程线程内存地址协议端口路由交换安全加密算法"


def text(rng, low, high):
    return "".join(rng.choice(POOL) for _ in range(rng.randint(low, high)))


HEADER = ["题干", "选项A", "选项B", "选项C", "选项D", "选项E", "答案", "章节", "解析", "分值"]


def rows_of(rows, chapters):
    rng = random.Random(20261212)
    answers = ["A", "B", "C", "D", "ACD", "AB", "0", "1"]
    for row in range(1, rows + 1):
        yield ([text(rng, 40, 120)] + [text(rng, 4, 20) for _ in range(5)] +
               [rng.choice(answers), "第%d章" % (1 + (row - 1) * chapters // rows),
                text(rng, 0, 120), 2])


def main():
    path, rows, chapters = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    if path.endswith(".xlsx"):
        import openpyxl
        book = openpyxl.Workbook(write_only=True)
        sheet = book.create_sheet("Sheet1")
        sheet.append(HEADER)
        for values in rows_of(rows, chapters):
            sheet.append([value if value != "" else None for value in values])
        book.save(path)
        return
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for column, title in enumerate(HEADER):
        sheet.write(0, column, title)
    for row, values in enumerate(rows_of(rows, chapters), start=1):
        for column, value in enumerate(values):
            sheet.write(row, column, value)
    book.save(path)


if __name__ == "__main__":
    main()
