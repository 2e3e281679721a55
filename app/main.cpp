// pelorin: the headless client. By default it starts the stand-in servers on loopback and plays a
// scripted session from the guest login to one hand and a clean exit.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Interrupt.h"
#include "Options.h"
#include "RoadTour.h"
#include "Session.h"

int main(int argc, char** argv) {
    app::installInterruptHandlers();
    app::Options options;
    std::string error;
    bool help = false;
    if (!app::parseOptions(argc, argv, options, error, help)) {
        std::fprintf(stderr, "pelorin: %s\n%s", error.c_str(), app::usageText());
        return 2;
    }
    if (help) {
        std::printf("%s", app::usageText());
        return 0;
    }
    switch (options.mode) {
        case app::Mode::Interactive:
            return app::runInteractive(options);
        case app::Mode::Load: {
            // The clients are this program again.
            char self[4096];
            const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
            if (n <= 0) {
                std::fprintf(stderr, "pelorin: cannot find its own program file\n");
                return 1;
            }
            self[n] = '\0';
            return app::runLoad(options, self);
        }
        case app::Mode::Tour:
            return app::runTour(options);
        case app::Mode::Scripted:
            break;
    }
    return app::runScripted(options);
}
