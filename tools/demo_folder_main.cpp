// Writes a demo data folder: quillora_demo_folder DIR [--active] [--history]
// With --active the first profile (a learner holding the seed programme) opens at start; with
// --history its learner has a busy year behind them: 20,000 attempts, 40,000 study sessions and
// two progress records per module.

#include "demo_data.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [--active] [--history]\n", argv[0]);
        return 2;
    }
    quillora::demo::DemoFolderOptions options;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--active") == 0) {
            options.firstProfileActive = true;
        } else if (std::strcmp(argv[i], "--history") == 0) {
            options.historyAttempts = 20'000;
            options.historySessions = 40'000;
        } else {
            std::fprintf(stderr, "unknown option: %s\n", argv[i]);
            return 2;
        }
    }
    quillora::demo::buildDemoFolder(argv[1], options);
    return 0;
}
