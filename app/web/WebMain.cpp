// The program in a browser page: the page's script (web/loader.js) passes the
// command line, made from the page's address; the data folder and the content
// are ready before main() runs (web/glue.js).
#include <cstdio>

#include "app/CommandLine.h"
#include "app/web/WebRun.h"

int main(int argc, char** argv) {
    homeward::ParseResult parsed = homeward::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return homeward::WebRun::Start(*parsed.options);
}
