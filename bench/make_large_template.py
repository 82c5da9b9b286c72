#!/usr/bin/python3
"""Writes a large import template for the import benchmark (Debian's python3-xlwt).
   make_large_template.py <output.xls> <rows> <chapters>"""
import random
import sys
import xlwt

POOL = "计算机网络操作系统数据结构软件工程程序设计存储器处理器输入输出设备文件管理进程线程内存地址协议端口路由交换安全加密算法"


def text(rng, low, high):
    return "".join(rng.choice(POOL) for _ in range(rng.randint(low, high)))


def main():
    path, rows, chapters = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(20261212)
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for column, title in enumerate(["题干", "选项A", "选项B", "选项C", "选项D", "选项E", "答案", "章节", "解析", "分值"]):
        sheet.write(0, column, title)
    answers = ["A", "B", "C", "D", "ACD", "AB", "0", "1"]
    for row in range(1, rows + 1):
        sheet.write(row, 0, text(rng, 40, 120))
        for column in range(1, 6):
            sheet.write(row, column, text(rng, 4, 20))
        sheet.write(row, 6, rng.choice(answers))
        sheet.write(row, 7, "第%d章" % (1 + (row - 1) * chapters // rows))
        sheet.write(row, 8, text(rng, 0, 120))
        sheet.write(row, 9, 2)
    book.save(path)


if __name__ == "__main__":
    main()
