/*
 * Turns argv into the optional bank path using QCommandLineParser. The parser knows three things:
 * -h/--help, -v/--version and at most one positional BANK. A wrong command line prints the reason
 * and the usage to stderr and sets exitCode to 2. Help and version print to stdout and leave
 * exitCode at 0. All three cases return nothing, so the caller ends instead of starting.
 */
#include "services/command_line.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

namespace services {

std::optional<QString> BankArgument(int argc, char** argv, const QString& program,
                                    const QString& description, int* exitCode) {
    *exitCode = 0;
    QStringList arguments;
    // argv[0] is kept in the list because parse() treats the first element as the program name,
    // not as an argument.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("显示这段说明。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("显示版本。"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        QStringLiteral("BANK"),
        QStringLiteral("题库文件。不写时使用当前文件夹（考试软件）或程序文件夹（题库编辑器）"
                       "中的 tk.mdb；那里没有时使用用户题库 ~/.local/share/exampad/tk.mdb"
                       "（第一次启动时由空白题库建立）。"),
        QStringLiteral("[BANK]"));
    // Any `<executable_name>` placeholder in the parser's help text is replaced by `program`.
    const auto usage = [&] {
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), program);
        return text;
    };
    // Two BANK arguments still parse successfully and leave errorText empty, so that case gets its
    // own message. For example, `prog a.mdb b.mdb` exits with code 2.
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        const QString why =
            parser.errorText().isEmpty() ? QStringLiteral("参数太多。") : parser.errorText();
        std::fprintf(stderr, "%s\n\n%s", qPrintable(why), qPrintable(usage()));
        *exitCode = 2;
        return std::nullopt;
    }
    // Help is checked before version, so giving both prints only the help.
    if (parser.isSet(help)) {
        std::printf("%s", qPrintable(usage()));
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(program), SUITE_VERSION);
        return std::nullopt;
    }
    // With no BANK, this returns an empty QString rather than nullopt, so the program still starts
    // and chooses its bank itself.
    const QStringList positional = parser.positionalArguments();
    return positional.isEmpty() ? QString() : positional.first();
}

}  // namespace services
