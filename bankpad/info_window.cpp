/*
 * Supplies the fixed text of the editor's help pages and builds the dialog that shows one. pageOf
 * picks a page's object name, window title and HTML body by a switch over InfoPage. MakeInfoWindow
 * converts those three strings to QString and hands them, with the parent, to widgets::InfoDialog.
 * Nothing is shared between calls: each call builds a new dialog from the same literals.
 */
#include "bankpad/info_window.h"

namespace bankpad {
namespace {

// Pointers to string literals, so a Page can be copied and returned freely; nothing is converted
// until MakeInfoWindow.
struct Page {
    const char* objectName;
    const char* title;
    const char* html;
};

// One case per InfoPage enumerator; adjacent literals in each html value join into one string, so
// the markup may be split across lines anywhere, even inside a tag such as "</" "li>".
Page pageOf(InfoPage page) {
    switch (page) {
        case InfoPage::Tips:
            return {
                "Form9", "使用中常见问题与技巧",
                "<h3>使用中常见问题与技巧</h3><ul>"
                "<li>题库文件 tk.mdb 必须与题库编辑器放在同一文件夹中；考试软件 exampad "
                "从它的工作文件夹打开 tk.mdb。</li>"
                "<li>先在“课程名称”中输入课程名并点“第一步”保存，考试软件的标题栏会显示这个名称。</"
                "li>"
                "<li>导入前请关闭正在编辑模板的电子表格程序，并把模板另存为 Excel 97-2003 "
                "工作簿（.xls）。</li>"
                "<li>"
                "同一模板导入两次，题目会重复；导入错了可以点“撤销导入…”撤销最近一次导入，"
                "也可以点“清空题库…”从头开始。"
                "</li>"
                "<li>编辑器中的题目面板只用于查看，修改题目请改模板后重新导入。</li></ul>"};
        case InfoPage::ImportHowTo:
            return {
                "Form10", "导入方法与常见问题",
                "<h3>如何填写“试题批量导入模板.xls”</h3>"
                "<p>模板放在题库编辑器所在文件夹，第一张工作表的第 1 行是标题，从第 2 "
                "行起每行一道题，"
                "遇到第 1 列为空的行即停止读取。</p><table border='1' cellpadding='3'>"
                "<tr><th>列</th><th>内容</th></tr>"
                "<tr><td>A</td><td>题干</td></tr><tr><td>B–F</td><td>选项 A 到 E（可写成“A、文字”，"
                "开头的字母会自动去掉）</td></tr>"
                "<tr><td>G</td><td>答案：一个字母 A–E 为单选题；0 或 1 为判断题（1 "
                "表示第二个选项正确）；"
                "两个以上字母（如 ACD）或留空为多选题</td></tr>"
                "<tr><td>H</td><td>章节名称，相同名称的题目归入同一章节</td></tr>"
                "<tr><td>I</td><td>解析（可空）</td></tr><tr><td>J</td><td>分值</td></tr></table>"
                "<p>导入完成后，每个章节的题号会从 1 "
                "开始重新编排。答案无法识别的行会在完成提示中列出。</p>"
                "<p>模板也有 .xlsx 版本（“试题批量导入模板.xlsx”）。点“选择文件导入…”"
                "可以导入任意位置的 .xls、.xlsx 或 CSV 文件（列的顺序与模板相同，第 1 "
                "行是标题）：导入前会逐行预览，指出无法识别的答案、题库中已有的题目和"
                "导入停止的位置，完成后可把导入报告保存到文件旁边。</p>"
                "<p>注意：第 1 "
                "列不要用公式，公式单元格会被读作空白，导入会在那一行停止（完成提示会指出）。"
                "单元格的内容不要太长：一个单元格超过约八千字时，有的文件无法读取；"
                "有些软件保存时还会把这样的单元格截断到约 8200 "
                "字而不提示，请导入后核对这些题目。</p>"};
        case InfoPage::Tutorial:
            return {"Form19", "详细教程",
                    "<h3>从零开始建立题库</h3><ol>"
                    "<li>第一次启动时程序会用空白题库建立题库文件；要从头开始，点“清空题库…”。</li>"
                    "<li>输入课程名称，点“第一步点此给题库命名”。</li>"
                    "<li>按“导入方法与常见问题”的说明填写模板，保存为 .xls。</li>"
                    "<li>点“第二步单击此处即可批量全自动导入”，等待进度提示完成。</li>"
                    "<li>在左侧章节列表和题目列表中逐题检查。</li>"
                    "<li>退出编辑器，运行考试软件 exampad 开始练习。</li></ol>"};
        case InfoPage::WordToSpreadsheet:
            return {
                "Form5", "文档题目转换为电子表格",
                "<h3>把文档中的题目整理进模板</h3><ol>"
                "<li>在文字处理软件中用“查找和替换”让每道题的题干、各选项、答案各占一段。</li>"
                "<li>把整理好的内容转换为表格（每题一行，按模板的列顺序），复制到模板的第 2 "
                "行起。</li>"
                "<li>检查答案列只含字母或 0/1，章节列填写完整，然后保存为 .xls 并导入。</li></ol>"};
        case InfoPage::EmptyBank:
            return {
                "Form77", "删除当前题库内容",
                "<h3>如何清空题库</h3>"
                "<p>点编辑器左侧的“清空题库…”。它先列出将要删除的章节、题目和学员的记录"
                "（答题记录、错题本、考试成绩、记事本），确认后在题库文件中一次删除；"
                "勾选“保留课程名称”时课程名称留下。清空后新建的章节从 1 开始编号。</p>"
                "<p>考试软件打开着这个题库时不能清空，请先关闭考试软件。</p>"
                "<p>请不要用复制空白题库文件的办法清空：程序正在写入时复制文件，题库会损坏。</p>"};
    }
    // Reached only for a value matching no case, such as an integer cast to InfoPage; the dialog
    // then gets an empty object name, title and body.
    return {"", "", ""};
}

}  // namespace

// The object name is decoded as Latin-1 because every name here is plain ASCII, while the title
// and body hold Chinese text and must be decoded as UTF-8; read as Latin-1 they would show as
// garbled characters.
std::unique_ptr<widgets::InfoDialog> MakeInfoWindow(InfoPage page, QWidget* parent) {
    const Page content = pageOf(page);
    return std::make_unique<widgets::InfoDialog>(QString::fromLatin1(content.objectName),
                                                 QString::fromUtf8(content.title),
                                                 QString::fromUtf8(content.html), parent);
}

}  // namespace bankpad
