#include "ui/tools/fintube/CircuitDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace ovrel::ui {
namespace {

constexpr int kWidth = kCircuitPictureWidth, kHeight = kCircuitPictureHeightPixels;
constexpr int kOver = 3;                    // supersampling per axis

struct Colour {
    float r, g, b;
};
constexpr Colour kPaper{1, 1, 1};
constexpr Colour kFrame{0.75f, 0.75f, 0.75f};
constexpr Colour kInk{0.15f, 0.15f, 0.2f};
constexpr Colour kOtherTube{0.72f, 0.72f, 0.72f};
constexpr Colour kTube{0.80f, 0.45f, 0.20f};  // copper
constexpr Colour kNearBend{0.10f, 0.30f, 0.75f};
constexpr Colour kFarBend{0.45f, 0.60f, 0.90f};
constexpr Colour kInlet{0.05f, 0.60f, 0.20f};
constexpr Colour kOutlet{0.85f, 0.15f, 0.10f};
constexpr Colour kAir{0.35f, 0.55f, 0.75f};

// A 5 x 7 pixel font of the characters the labels need; each row a 5-bit pattern.
struct Glyph {
    char c;
    std::array<unsigned char, 7> rows;
};
constexpr Glyph kFont[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
};

// A canvas at kOver times the picture's resolution; coordinates are picture pixels.
class Canvas {
public:
    Canvas() : w_(kWidth * kOver), h_(kHeight * kOver), px_(static_cast<size_t>(w_) * h_, kPaper) {}

    // Every pixel whose centre passes the test takes the colour.
    template <class Inside>
    void Fill(double x0, double y0, double x1, double y1, Colour c, Inside inside) {
        const int i0 = std::max(0, static_cast<int>(std::floor(x0 * kOver)));
        const int i1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1 * kOver)));
        const int j0 = std::max(0, static_cast<int>(std::floor(y0 * kOver)));
        const int j1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1 * kOver)));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const double x = (i + 0.5) / kOver, y = (j + 0.5) / kOver;
                if (inside(x, y)) px_[static_cast<size_t>(j) * w_ + i] = c;
            }
    }
    void Disc(double cx, double cy, double r, Colour c) {
        Fill(cx - r, cy - r, cx + r, cy + r, c,
             [&](double x, double y) { return std::hypot(x - cx, y - cy) <= r; });
    }
    void Ring(double cx, double cy, double r, double width, Colour c) {
        Fill(cx - r, cy - r, cx + r, cy + r, c, [&](double x, double y) {
            const double d = std::hypot(x - cx, y - cy);
            return d <= r && d >= r - width;
        });
    }
    // A stroke with round ends; with `dash` > 0 only every other dash-long piece.
    void Line(double ax, double ay, double bx, double by, double width, Colour c, double dash = 0) {
        const double len = std::hypot(bx - ax, by - ay);
        const double hw = width / 2;
        Fill(std::min(ax, bx) - hw, std::min(ay, by) - hw, std::max(ax, bx) + hw,
             std::max(ay, by) + hw, c, [&](double x, double y) {
                 double t = len > 0 ? ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / (len * len) : 0;
                 t = std::clamp(t, 0.0, 1.0);
                 if (dash > 0 && std::fmod(t * len, 2 * dash) > dash) return false;
                 return std::hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))) <= hw;
             });
    }
    // An arrow from a to b with its head at b.
    void Arrow(double ax, double ay, double bx, double by, double width, Colour c) {
        const double len = std::hypot(bx - ax, by - ay);
        const double ux = (bx - ax) / len, uy = (by - ay) / len;
        const double head = width * 3.2;
        Line(ax, ay, bx - ux * head * 0.8, by - uy * head * 0.8, width, c);
        const double px = -uy, py = ux;
        const double tx = bx - ux * head, ty = by - uy * head;
        const double x[3] = {bx, tx + px * head * 0.6, tx - px * head * 0.6};
        const double y[3] = {by, ty + py * head * 0.6, ty - py * head * 0.6};
        Fill(*std::min_element(x, x + 3), *std::min_element(y, y + 3), *std::max_element(x, x + 3),
             *std::max_element(y, y + 3), c, [&](double qx, double qy) {
                 auto side = [&](int a, int b) {
                     return (x[b] - x[a]) * (qy - y[a]) - (y[b] - y[a]) * (qx - x[a]);
                 };
                 const double s0 = side(0, 1), s1 = side(1, 2), s2 = side(2, 0);
                 return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
             });
    }
    // Text in the block font, `scale` picture pixels per font pixel, centred on cx.
    void Text(const std::string& text, double cx, double top, double scale, Colour c) {
        const double advance = 6 * scale;
        double x = cx - (advance * text.size() - scale) / 2;
        for (char ch : text) {
            for (const Glyph& g : kFont) {
                if (g.c != ch) continue;
                for (int row = 0; row < 7; ++row)
                    for (int col = 0; col < 5; ++col)
                        if (g.rows[row] & (0x10 >> col)) {
                            const double gx = x + col * scale, gy = top + row * scale;
                            Fill(gx, gy, gx + scale, gy + scale, c, [&](double qx, double qy) {
                                return qx >= gx && qx < gx + scale && qy >= gy && qy < gy + scale;
                            });
                        }
            }
            x += advance;
        }
    }

    // The picture: each pixel the mean of its kOver x kOver samples.
    std::vector<unsigned char> Pixels() const {
        std::vector<unsigned char> out(static_cast<size_t>(kWidth) * kHeight * 3);
        for (int j = 0; j < kHeight; ++j)
            for (int i = 0; i < kWidth; ++i) {
                float r = 0, g = 0, b = 0;
                for (int dj = 0; dj < kOver; ++dj)
                    for (int di = 0; di < kOver; ++di) {
                        const Colour& c = px_[static_cast<size_t>(j * kOver + dj) * w_ + i * kOver + di];
                        r += c.r, g += c.g, b += c.b;
                    }
                const float n = kOver * kOver;
                unsigned char* p = &out[(static_cast<size_t>(j) * kWidth + i) * 3];
                p[0] = static_cast<unsigned char>(std::lround(r / n * 255));
                p[1] = static_cast<unsigned char>(std::lround(g / n * 255));
                p[2] = static_cast<unsigned char>(std::lround(b / n * 255));
            }
        return out;
    }

private:
    int w_, h_;
    std::vector<Colour> px_;
};

std::string Plural(int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "S");
}

// One circuit of `tubes` tubes in a coil `rows` deep.
}  // namespace

std::vector<unsigned char> DrawCircuitPicture(int rows, int tubes, bool in_line) {
    Canvas c;
    c.Line(0.5, 0.5, kWidth - 0.5, 0.5, 1, kFrame);
    c.Line(0.5, kHeight - 0.5, kWidth - 0.5, kHeight - 0.5, 1, kFrame);
    c.Line(0.5, 0.5, 0.5, kHeight - 0.5, 1, kFrame);
    c.Line(kWidth - 0.5, 0.5, kWidth - 0.5, kHeight - 0.5, 1, kFrame);
    c.Text(Plural(rows, "ROW") + "  " + Plural(tubes, "TUBE"), kWidth / 2.0, 8, 2, kInk);

    // The circuit takes the rows nearest the leaving air; each of its rows holds an equal share
    // of its tubes (the first ones one more when they do not share out evenly).
    const int columns = std::min(rows, tubes);
    const int high = (tubes + columns - 1) / columns;
    const double left = 34, right = kWidth - 34, top = 36, bottom = kHeight - 64;
    const double px = rows > 1 ? std::min(48.0, (right - left) / (rows - 1)) : 0;
    const double stagger = in_line || rows == 1 ? 0 : 0.5;
    const double py = std::min(40.0, (bottom - top) / std::max(1.0, high - 1 + stagger));
    const double radius = std::clamp(0.32 * std::min(px > 0 ? px : py, py), 1.6, 11.0);
    const double x0 = (left + right) / 2 - px * (rows - 1) / 2;
    const double y0 = (top + bottom) / 2 - py * (high - 1 + stagger) / 2;
    auto centre = [&](int row, int k, double& x, double& y) {
        x = x0 + px * row;
        y = y0 + py * k + ((row % 2 == 1) ? stagger * py : 0);
    };

    // The path: from the last row (leaving air) towards the first, up one row and down the next.
    struct Point {
        double x, y;
    };
    std::vector<Point> path;
    for (int j = 0; j < columns; ++j) {
        const int row = rows - 1 - j;
        const int count = tubes / columns + (j < tubes % columns ? 1 : 0);
        for (int n = 0; n < count; ++n) {
            const int k = (j % 2 == 0) ? high - 1 - n : (high - count) + n;
            Point p;
            centre(row, k, p.x, p.y);
            path.push_back(p);
        }
    }

    for (int row = 0; row < rows; ++row)
        for (int k = 0; k < high; ++k) {
            double x, y;
            centre(row, k, x, y);
            c.Ring(x, y, radius, std::max(1.0, radius * 0.25), kOtherTube);
        }
    const double bend = std::clamp(radius * 0.45, 1.2, 3.5);
    for (size_t i = 1; i < path.size(); ++i) {
        const bool near_end = i % 2 == 1;
        c.Line(path[i - 1].x, path[i - 1].y, path[i].x, path[i].y, bend,
               near_end ? kNearBend : kFarBend, near_end ? 0 : bend * 1.6);
    }
    for (const Point& p : path) c.Disc(p.x, p.y, radius, kTube);

    // Inlet from the right, outlet to the left, each labelled.
    const Point in = path.front(), out = path.back();
    c.Arrow(kWidth - 6, in.y, in.x + radius + 1, in.y, 2.2, kInlet);
    // Labels above their arrows, or below where the title is near.
    auto label_top = [&](double y) { return y - 17 < 32 ? y + 6 : y - 17; };
    c.Text("IN", (kWidth - 6 + in.x + radius) / 2, label_top(in.y), 1, kInlet);
    c.Arrow(out.x - radius - 1, out.y, 6, out.y, 2.2, kOutlet);
    c.Text("OUT", (6 + out.x - radius) / 2 + 2, label_top(out.y), 1, kOutlet);

    // The air direction.
    const double air_y = kHeight - 22;
    c.Arrow(24, air_y, kWidth - 24, air_y, 3, kAir);
    c.Text("AIR", kWidth / 2.0, air_y - 20, 2, kAir);
    return c.Pixels();
}

}  // namespace ovrel::ui
