// icongen: paints the application icon at every installed size into a folder
// (assets/icons by default) as "homeward_<size>.png".
//
//   icongen [OUTPUT_DIR]

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/icongen/GameIcon.h"

int main(int argc, char** argv) {
    std::filesystem::path out = argc > 1 ? argv[1] : ICONGEN_DEFAULT_OUTPUT;
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "icongen: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (int size : icongen::kIconSizes) {
        uiart::Canvas canvas(size, size);
        icongen::PaintGameIcon(canvas);
        std::filesystem::path png = out / ("homeward_" + std::to_string(size) + ".png");
        if (!canvas.SavePng(png.string())) {
            std::fprintf(stderr, "icongen: cannot write %s\n", png.string().c_str());
            ++failures;
            continue;
        }
        std::printf("icongen: %s (%dx%d)\n", png.string().c_str(), size, size);
    }
    return failures == 0 ? 0 : 1;
}
