#pragma once
// The yardstick of the drawing benchmark: lines and texts drawn with QPainter
// directly on an image, in pixels, the way a plain Qt program draws them.
#include <memory>
#include <string>
#include <vector>

struct BaselineLine {
    float x1, y1, x2, y2;
};

struct BaselineText {
    float x, y;  // the top left of the text
    std::string text;
};

class QtPainterBaseline {
public:
    QtPainterBaseline(int width, int height);
    ~QtPainterBaseline();

    void draw(const std::vector<BaselineLine>& lines, const std::vector<BaselineText>& texts,
              const std::string& family, int pixelSize);

    struct Image;

private:
    std::unique_ptr<Image> image_;
};
