// uiart: paints the interface pictures into a folder (assets/ui/sprites by
// default) as PNG files, with a "<name>.json" border file for 9-sliced ones.
//
//   uiart [OUTPUT_DIR]

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/uiart/InterfaceArt.h"

int main(int argc, char** argv) {
    std::filesystem::path out = argc > 1 ? argv[1] : UIART_DEFAULT_OUTPUT;
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "uiart: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const uiart::ArtRecipe& recipe : uiart::InterfaceArt()) {
        uiart::Canvas canvas(recipe.width, recipe.height);
        recipe.paint(canvas);
        std::filesystem::path png = out / (recipe.name + ".png");
        if (!canvas.SavePng(png.string())) {
            std::fprintf(stderr, "uiart: cannot write %s\n", png.string().c_str());
            ++failures;
            continue;
        }
        std::filesystem::path sidecar = out / (recipe.name + ".json");
        if (recipe.border != glm::vec4(0.0f)) {
            std::ofstream json(sidecar);
            json << "{\"border\": [" << recipe.border.x << ", " << recipe.border.y << ", " << recipe.border.z << ", "
                 << recipe.border.w << "]}\n";
        } else {
            std::filesystem::remove(sidecar, ec);
        }
        std::printf("uiart: %s (%dx%d)\n", png.string().c_str(), recipe.width, recipe.height);
    }
    return failures == 0 ? 0 : 1;
}
