#!/usr/bin/python3
"""Writes the sample template 试题批量导入模板.xls (run with Debian's python3-xlwt),
or with --xlsx PATH the same rows as an .xlsx workbook (python3-openpyxl; the
build does this)."""
import os
import sys

HEADER = ["题干", "选项A", "选项B", "选项C", "选项D", "选项E", "答案", "章节", "解析", "分值"]

# stem, options A..E, answer, chapter, analysis, points
ROWS = [
    ("世界上第一台电子数字计算机诞生于哪一年？", "1946年", "1956年", "1936年", "1966年", "", "A",
     "第一章 计算机基础知识", "1946年ENIAC在美国宾夕法尼亚大学诞生。", 2),
    ("计算机中数据存储的基本单位是（　）。", "位", "字节", "字", "双字", "", "B",
     "第一章 计算机基础知识", "字节（Byte）是存储容量的基本单位，1字节等于8位。", 2),
    ("下列设备中，属于输入设备的有（　）。", "键盘", "鼠标", "显示器", "扫描仪", "打印机", "ABD",
     "第一章 计算机基础知识", "显示器和打印机是输出设备。", 3),
    ("内存中的数据在断电后会全部丢失。", "正确", "错误", "", "", "", "0",
     "第一章 计算机基础知识", "内存（RAM）属于易失性存储器。", 1),
    ("十进制数25转换为二进制数是（　）。", "11001", "10101", "11010", "10011", "", "A",
     "第一章 计算机基础知识", "25 = 16 + 8 + 1。", 2),
    ("CPU 能够直接访问的存储器是（　）。", "硬盘", "U盘", "内存", "光盘", "", "C",
     "第一章 计算机基础知识", "", 2),
    ("在文件系统中，用于唯一标识一个文件的是（　）。", "文件大小", "文件路径与文件名", "文件类型", "创建时间", "", "B",
     "第二章 操作系统", "路径加文件名可以唯一确定一个文件。", 2),
    ("操作系统的主要功能包括（　）。", "处理器管理", "存储管理", "文件管理", "设备管理", "文字排版", "ABCD",
     "第二章 操作系统", "文字排版是应用软件的功能。", 3),
    ("删除到回收站中的文件不能再恢复。", "正确", "错误", "", "", "", "1",
     "第二章 操作系统", "清空回收站之前，文件都可以还原。", 1),
    ("下列不属于操作系统的是（　）。", "Linux", "Windows", "Android", "Office", "", "D",
     "第二章 操作系统", "Office 是办公应用软件。", 2),
    ("进程和程序是同一个概念。", "正确", "错误", "", "", "", "1",
     "第二章 操作系统", "进程是程序的一次执行，是动态的；程序是静态的。", 1),
    ("IPv4 地址由多少位二进制数组成？", "16位", "32位", "64位", "128位", "", "B",
     "第三章 计算机网络", "IPv4 地址长 32 位。", 2),
    ("下列属于局域网拓扑结构的有（　）。", "星型", "总线型", "环型", "", "", "ABC",
     "第三章 计算机网络", "", 3),
    ("HTTP 协议默认使用 80 端口。", "正确", "错误", "", "", "", "0",
     "第三章 计算机网络", "HTTPS 默认端口为 443。", 1),
    ("在网络中负责把数据包转发到目的网络的设备是（　）。", "集线器", "中继器", "路由器", "网卡", "调制解调器", "C",
     "第三章 计算机网络", "路由器工作在网络层。", 2),
    ("域名系统（DNS）的作用是（　）。", "把域名解析为 IP 地址", "分配 IP 地址", "加密数据", "存储网页", "", "A",
     "第三章 计算机网络", "", 2),
    ("下列属于常见的信息安全威胁的有（　）。", "计算机病毒", "钓鱼网站", "弱口令", "定期备份", "", "ABC",
     "第四章 信息安全", "定期备份是防护措施，不是威胁。", 3),
    ("设置密码时，使用生日作为密码是安全的。", "正确", "错误", "", "", "", "1",
     "第四章 信息安全", "生日容易被猜到，属于弱口令。", 1),
    ("防火墙的主要作用是（　）。", "清除病毒", "控制网络访问", "加快网速", "备份数据", "", "B",
     "第四章 信息安全", "防火墙按规则允许或阻止网络访问。", 2),
]


def write_xlsx(path):
    import openpyxl
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "题库"
    sheet.append(HEADER)
    for values in ROWS:
        sheet.append([None if value == "" else value for value in values])
    book.save(path)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--xlsx":
        write_xlsx(sys.argv[2])
        return
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("题库")
    for column, title in enumerate(HEADER):
        sheet.write(0, column, title)
    for row, values in enumerate(ROWS, start=1):
        for column, value in enumerate(values):
            if value != "":
                sheet.write(row, column, value)
    book.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "试题批量导入模板.xls"))


if __name__ == "__main__":
    main()
