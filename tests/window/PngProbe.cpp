// png_probe FILE [X Y]...: prints "WIDTH HEIGHT COLOURS" for a PNG, then "R G B" for each pixel asked for,
// counted from the top-left as image files are. The window shell tests read screenshots with it.
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: png_probe FILE [X Y]...\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &n, 3);
    if (!pixels) {
        std::fprintf(stderr, "png_probe: %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    std::set<unsigned> colours;
    for (long i = 0; i < long(w) * h; ++i)
        colours.insert(unsigned(pixels[i * 3]) << 16 | unsigned(pixels[i * 3 + 1]) << 8 | pixels[i * 3 + 2]);
    std::printf("%d %d %zu\n", w, h, colours.size());
    int status = 0;
    for (int a = 2; a + 1 < argc; a += 2) {
        const int x = std::atoi(argv[a]);
        const int y = std::atoi(argv[a + 1]);
        if (x < 0 || y < 0 || x >= w || y >= h) {
            std::fprintf(stderr, "png_probe: pixel %d %d lies outside %dx%d\n", x, y, w, h);
            status = 1;
            continue;
        }
        const unsigned char* p = pixels + (long(y) * w + x) * 3;
        std::printf("%d %d %d\n", p[0], p[1], p[2]);
    }
    stbi_image_free(pixels);
    return status;
}
