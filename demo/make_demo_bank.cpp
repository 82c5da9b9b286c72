// Build step: fills a copy of the blank bank with the demo course.
//   make_demo_bank <blank tk.mdb> <output folder>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "store/store.h"

namespace {

struct DemoQuestion {
    const char* type;
    const char* stem;
    std::array<const char*, 5> options;
    const char* answer;
    const char* analysis;
};

struct DemoChapter {
    const char* name;
    std::vector<DemoQuestion> questions;
};

const std::vector<DemoChapter> kChapters = {
    {"第一章 计算机基础知识",
     {{"单选", "世界上第一台电子数字计算机诞生于哪一年？", {"1946年", "1956年", "1936年", "1966年", ""}, "0",
       "1946年ENIAC在美国宾夕法尼亚大学诞生，是公认的第一台电子数字计算机。"},
      {"单选", "计算机中数据存储的基本单位是（　）。", {"位", "字节", "字", "双字", ""}, "1",
       "位是最小单位，字节（Byte）是存储容量的基本单位，1字节等于8位。"},
      {"多选", "下列设备中，属于输入设备的有（　）。", {"键盘", "鼠标", "显示器", "扫描仪", "打印机"}, "01838",
       "键盘、鼠标和扫描仪把信息送入计算机；显示器和打印机是输出设备。"},
      {"判断", "内存中的数据在断电后会全部丢失。", {"正确", "错误", "", "", ""}, "0",
       "内存（RAM）属于易失性存储器，断电后其中的数据会丢失。"},
      {"简答", "简述冯·诺依曼结构计算机的五大组成部分。", {"", "", "", "", ""}, "",
       "运算器、控制器、存储器、输入设备和输出设备。"},
      {"单选", "十进制数25转换为二进制数是（　）。", {"11001", "10101", "11010", "10011", ""}, "0", ""}}},
    {"第二章 操作系统",
     {{"单选", "在文件系统中，用于唯一标识一个文件的是（　）。", {"文件大小", "文件路径与文件名", "文件类型", "创建时间", ""},
       "1", "同一文件夹下文件名不能重复，路径加文件名可以唯一确定一个文件。"},
      {"多选", "操作系统的主要功能包括（　）。", {"处理器管理", "存储管理", "文件管理", "设备管理", "文字排版"},
       "01238", "文字排版是应用软件的功能，不属于操作系统的基本功能。"},
      {"判断", "删除到回收站中的文件不能再恢复。", {"正确", "错误", "", "", ""}, "1",
       "回收站中的文件在清空回收站之前都可以还原。"},
      {"问答", "什么是进程？进程与程序有什么区别？", {"", "", "", "", ""}, "",
       "进程是程序在数据集合上的一次执行过程，是动态的；程序是指令的集合，是静态的。"},
      {"单选", "下列不属于操作系统的是（　）。", {"Linux", "Windows", "Android", "Office", ""}, "3",
       "Office是办公应用软件套件。"}}},
    {"第三章 计算机网络",
     {{"单选", "IPv4地址由多少位二进制数组成？", {"16位", "32位", "64位", "128位", ""}, "1",
       "IPv4地址长32位，通常写成四段点分十进制。"},
      {"多选", "下列属于局域网拓扑结构的有（　）。", {"星型", "总线型", "环型", "", ""}, "01288", ""},
      {"判断", "HTTP协议默认使用80端口。", {"正确", "错误", "", "", ""}, "0",
       "HTTP默认端口为80，HTTPS默认端口为443。"},
      {"简答", "简述域名系统（DNS）的作用。", {"", "", "", "", ""}, "",
       "DNS把便于记忆的域名解析为计算机使用的IP地址。"},
      {"单选", "在网络中负责把数据包转发到目的网络的设备是（　）。", {"集线器", "中继器", "路由器", "网卡", "调制解调器"},
       "2", "路由器工作在网络层，根据路由表转发数据包。"}}},
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_demo_bank <blank tk.mdb> <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    const QString target = folder.filePath(QStringLiteral("tk.mdb"));
    QFile::remove(target);
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), target)) {
        std::fprintf(stderr, "cannot copy the blank bank to %s\n", qPrintable(target));
        return 1;
    }
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                 QFile::ReadOther);
    store::SetFolderPrefix(folder.absolutePath() + u'/');

    store::Transaction transaction;
    QString status;
    auto course = store::RunSql(QStringLiteral("select * from kcname"), status);
    course->addNew();
    course->setValue(QStringLiteral("KCName"), QStringLiteral("计算机应用基础"));
    course->update();

    auto chapters = store::RunSql(QStringLiteral("select * from zjinfo"), status);
    auto questions = store::RunSql(QStringLiteral("select * from TMinfo where zjid=0"), status);
    for (const DemoChapter& chapter : kChapters) {
        chapters->addNew();
        chapters->setValue(QStringLiteral("zjname"), QString::fromUtf8(chapter.name));
        chapters->update();
        const qint64 chapterId = chapters->text(QStringLiteral("zjid")).toLongLong();
        qint64 number = 0;
        for (const DemoQuestion& demo : chapter.questions) {
            store::Question question;
            question.chapterId = chapterId;
            question.number = ++number;
            question.type = QString::fromUtf8(demo.type);
            question.stem = QString::fromUtf8(demo.stem);
            for (size_t i = 0; i < 5; ++i) question.options[i] = QString::fromUtf8(demo.options[i]);
            question.answer = QString::fromUtf8(demo.answer);
            question.analysis = QString::fromUtf8(demo.analysis);
            question.points = QStringLiteral("2");
            questions->addNew();
            store::WriteQuestion(*questions, question);
            if (!questions->update()) {
                std::fprintf(stderr, "cannot store a question: %s\n",
                             qPrintable(questions->lastError()));
                return 1;
            }
        }
    }
    if (!transaction.commit()) {
        std::fprintf(stderr, "cannot write the demo bank: %s\n", qPrintable(transaction.error()));
        return 1;
    }
    return 0;
}
