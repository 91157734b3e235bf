// quillora-cli: the command-line companion for support staff and scripts.
#include "cli_commands.h"
#include "cli_options.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillora-cli"));
    const quillora::cli::CliParse parsed = quillora::cli::parseCliOptions(QCoreApplication::arguments());
    if (!parsed.options) {
        std::fputs(parsed.message.toLocal8Bit().constData(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return quillora::cli::runCommand(*parsed.options);
}
