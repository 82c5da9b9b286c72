#!/usr/bin/python3
"""Writes the chosen-file fixtures whose columns differ from the template:
workbooks with openpyxl (as teachers' tools write them) and CSV text in the
encodings and separators teachers' programs use. Run with /usr/bin/python3;
the outputs are committed beside this script."""
import os

from openpyxl import Workbook

HERE = os.path.dirname(os.path.abspath(__file__))


def xlsx(name, rows):
    book = Workbook()
    sheet = book.active
    sheet.title = "题库"
    for row in rows:
        sheet.append(row)
    book.save(os.path.join(HERE, name))


def text(name, rows, separator=",", encoding="utf-8"):
    lines = []
    for row in rows:
        cells = []
        for cell in row:
            cell = "" if cell is None else str(cell)
            if any(c in cell for c in (separator, '"', "\n")):
                cell = '"' + cell.replace('"', '""') + '"'
            cells.append(cell)
        lines.append(separator.join(cells))
    with open(os.path.join(HERE, name), "w", encoding=encoding, newline="") as out:
        out.write("\r\n".join(lines) + "\r\n")


# Answer first, the usual words instead of the template's.
xlsx("header_other_order.xlsx", [
    ["正确答案", "题目", "知识点", "A", "B", "C", "D", "答案解析", "分数"],
    ["B", "二加二等于几？", "算术", "3", "4", "5", "6", "二加二得四。", 2],
    ["AC", "下列哪些是偶数？", "算术", "2", "3", "4", "5", "", 3],
])
# A question-type column after the stem.
xlsx("header_type_column.xlsx", [
    ["题干", "题型", "选项A", "选项B", "选项C", "选项D", "答案", "章节", "解析", "分值"],
    ["首都是哪里？", "单选", "北京", "上海", "广州", "深圳", "A", "地理", "", 1],
    ["长江在中国。", "判断", "正确", "错误", None, None, "0", "地理", "", 1],
])
# A running number first.
text("header_id_column.csv", [
    ["序号", "题干", "选项A", "选项B", "选项C", "选项D", "答案", "章节"],
    [1, "一周有几天？", "5", "6", "7", "8", "C", "常识"],
    [2, "一年有几个月？", "10", "11", "12", "13", "C", "常识"],
])
# Semicolons, as a spreadsheet in a European locale saves CSV.
text("header_semicolon.csv", [
    ["题干", "选项A", "选项B", "选项C", "选项D", "选项E", "答案", "章节", "解析", "分值"],
    ["水的化学式？", "H2O", "CO2", "O2", "", "", "A", "化学", "", 2],
], separator=";")
# No header at all: the first row is a question.
text("header_none.csv", [
    ["太阳从哪边升起？", "东", "西", "南", "北", "", "A", "常识", "", 1],
    ["月亮会发光吗？", "正确", "错误", "", "", "", "1", "常识", "", 1],
])
# A column the template does not have, and no answer column.
text("header_unknown.csv", [
    ["题干", "选项A", "选项B", "备注", "章节"],
    ["一加一？", "1", "2", "无", "算术"],
])
# UTF-16 with its byte order mark, as some programs save "Unicode text".
text("header_utf16.csv", [
    ["题干", "选项A", "选项B", "答案", "章节"],
    ["中国的首都？", "北京", "南京", "A", "地理"],
], separator="\t", encoding="utf-16")
# Big5, as a CSV from a traditional-Chinese Windows.
text("header_big5.csv", [
    ["題目", "選項A", "選項B", "答案", "章節", "解析"],
    ["臺灣最高的山？", "玉山", "雪山", "A", "地理", "玉山海拔三千九百多公尺。"],
], encoding="big5")
# Big5 without a header row: nothing tells GB18030 from Big5, the teacher chooses.
text("encoding_unsettled.csv", [
    ["長城在哪個國家？", "中國", "日本", "", "", "", "A", "地理"],
], encoding="big5")
# Rows that can never be answered right, and the answer words a chosen file may use.
xlsx("answer_problems.xlsx", [
    ["题干", "选项A", "选项B", "选项C", "选项D", "选项E", "答案", "章节", "解析", "分值"],
    ["两个选项却选D", "甲", "乙", None, None, None, "D", "甲章", None, 1],
    ["E为空", "甲", "乙", "丙", "丁", None, "ABE", "甲章", None, 1],
    ["判断缺B", "对", None, None, None, None, "1", "甲章", None, 1],
    ["没有选项", None, None, None, None, None, "A", "甲章", None, 1],
    ["答案为空", "甲", "乙", None, None, None, None, "甲章", None, 1],
    ["写正确的判断", None, None, None, None, None, "正确", "甲章", None, 1],
    ["写对的判断", "是", "否", None, None, None, "对", "甲章", None, 1],
    ["全角字母", "甲", "乙", "丙", "丁", None, "Ｄ", "甲章", None, 1],
    ["分值两分", "甲", "乙", None, None, None, "A", "甲章", None, "两分"],
    ["没有章节", "甲", "乙", None, None, None, "B", None, None, 1],
    ["答案不是字母", "甲", "乙", None, None, None, "两个", "甲章", None, 1],
    ["好好的一题", "甲", "乙", None, None, None, "B", "甲章", None, 1],
])
# header_other_order.xlsx corrected: a new analysis and points, and a
# multiple-choice answer that becomes a single one.
xlsx("corrections.xlsx", [
    ["正确答案", "题目", "知识点", "A", "B", "C", "D", "答案解析", "分数"],
    ["B", "二加二等于几？", "算术", "3", "4", "5", "6", "二加二等于四。", 4],
    ["A", "下列哪些是偶数？", "算术", "2", "3", "4", "5", "", 3],
])
# Excel's escaped carriage return, and a chapter name a spreadsheet would run
# (kept a text cell, as a teacher typing it after an apostrophe gets).
def escapes():
    book = Workbook()
    sheet = book.active
    sheet.append(["题干", "选项A", "选项B", "选项C", "选项D", "选项E", "答案", "章节", "解析", "分值"])
    sheet.append(["第一行_x000D_\n第二行", "甲", "乙", None, None, None, "A", None, None, 1])
    chapter = sheet.cell(row=2, column=8)
    chapter.value = "=cmd|'/c calc'!A0"
    chapter.data_type = "s"
    book.save(os.path.join(HERE, "escapes.xlsx"))


escapes()


def with_other_sheets(name, first_title, first_rows, hide_first):
    """The questions on the second sheet, after an instructions (or list) sheet."""
    book = Workbook()
    first = book.active
    first.title = first_title
    for row in first_rows:
        first.append(row)
    if hide_first:
        first.sheet_state = "hidden"
    questions = book.create_sheet("题库")
    questions.append(["题干", "选项A", "选项B", "答案", "章节"])
    questions.append(["光速约为每秒多少公里？", "三十万", "三万", "A", "物理"])
    book.save(os.path.join(HERE, name))


with_other_sheets("instructions_first.xlsx", "说明",
                  [["填写说明：每行一道题"], ["答案写字母"], ["章节写名称"]], False)
with_other_sheets("hidden_list_first.xlsx", "列表",
                  [["题干", "章节"], ["甲", "乙"]], True)


def xls_instructions_first():
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    notes = book.add_sheet("说明")
    for row, text in enumerate(["填写说明：每行一道题", "答案写字母"]):
        notes.write(row, 0, text)
    questions = book.add_sheet("题库")
    for column, text in enumerate(["题干", "选项A", "选项B", "答案", "章节"]):
        questions.write(0, column, text)
    for column, text in enumerate(["光速约为每秒多少公里？", "三十万", "三万", "A", "物理"]):
        questions.write(1, column, text)
    book.save(os.path.join(HERE, "instructions_first.xls"))


xls_instructions_first()
