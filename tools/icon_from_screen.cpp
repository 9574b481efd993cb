// Makes the program's icon from a screenshot of a drawing: a rectangle of the 640x350 screen,
// chosen to look square on the 4:3 monitor the screen was made for, becomes a square icon with
// rounded corners.
//
//   icon_from_screen SCREEN.png X Y WIDTH HEIGHT OUT.png SIZE   a SIZE x SIZE picture
//   icon_from_screen SCREEN.png X Y WIDTH HEIGHT OUT.svg        the same, scalable
//
// The picture averages the screen pixels each icon pixel covers, so small sizes stay faithful;
// the scalable one draws the screen pixels themselves as rectangles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/image_files/png_file.h"

namespace {

// The corners' radius, as a share of the icon's side.
constexpr double kCornerShare = 0.125;

struct Rgba {
  std::uint8_t r, g, b, a;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;
  const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct Area {
  int x, y, width, height;
};

namespace image_files = platform::image_files;

Picture read_png(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in) throw std::runtime_error(path + ": cannot read");
  try {
    const image_files::RgbaImage image = image_files::decode_png(bytes);
    Picture picture{image.size.width, image.size.height, std::vector<Rgba>(image.rgba.size() / 4)};
    std::memcpy(picture.pixels.data(), image.rgba.data(), image.rgba.size());
    return picture;
  } catch (const std::runtime_error& failure) {
    throw std::runtime_error(path + ": " + failure.what());
  }
}

void write_png(const std::string& path, const Picture& picture) {
  image_files::RgbaImage image{{picture.width, picture.height},
                               std::vector<std::uint8_t>(picture.pixels.size() * 4)};
  std::memcpy(image.rgba.data(), picture.pixels.data(), image.rgba.size());
  const std::string bytes = image_files::encode_png(image);
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error(path + ": cannot write");
}

// How much of the unit square [0,1]² around (u, v), in shares of the side, lies inside the
// rounded square: 4x4 samples of the pixel of side `step`.
double rounded_square_cover(double u, double v, double step) {
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      const double px = u + (sx + 0.5) * step / 4;
      const double py = v + (sy + 0.5) * step / 4;
      const double dx = std::max({kCornerShare - px, px - (1 - kCornerShare), 0.0});
      const double dy = std::max({kCornerShare - py, py - (1 - kCornerShare), 0.0});
      if (dx * dx + dy * dy <= kCornerShare * kCornerShare) ++inside;
    }
  }
  return inside / 16.0;
}

// The share of screen pixel i (covering [i, i+1)) that lies within [from, to).
double overlap(int i, double from, double to) {
  return std::max(0.0, std::min(to, i + 1.0) - std::max(from, i * 1.0));
}

Picture icon_picture(const Picture& screen, const Area& area, int size) {
  Picture icon{size, size,
               std::vector<Rgba>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size))};
  const double across = static_cast<double>(area.width) / size;
  const double down = static_cast<double>(area.height) / size;
  for (int iy = 0; iy < size; ++iy) {
    const double y0 = area.y + iy * down;
    const double y1 = y0 + down;
    for (int ix = 0; ix < size; ++ix) {
      const double x0 = area.x + ix * across;
      const double x1 = x0 + across;
      double r = 0, g = 0, b = 0, weight = 0;
      for (int sy = static_cast<int>(y0); sy < std::ceil(y1); ++sy) {
        for (int sx = static_cast<int>(x0); sx < std::ceil(x1); ++sx) {
          const double w = overlap(sx, x0, x1) * overlap(sy, y0, y1);
          const Rgba& p = screen.at(sx, sy);
          r += w * p.r;
          g += w * p.g;
          b += w * p.b;
          weight += w;
        }
      }
      const double cover =
          rounded_square_cover(static_cast<double>(ix) / size, static_cast<double>(iy) / size, 1.0 / size);
      const auto channel = [&](double sum) { return static_cast<std::uint8_t>(std::lround(sum / weight)); };
      icon.pixels[static_cast<std::size_t>(iy * size + ix)] = {
          channel(r), channel(g), channel(b), static_cast<std::uint8_t>(std::lround(255 * cover))};
    }
  }
  return icon;
}

std::string hex_colour(const Rgba& p) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", p.r, p.g, p.b);
  return text;
}

bool same_colour(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The area's pixels as rectangles in screen pixels, stretched to a square by the view box: one
// rectangle per run of a colour in a row, grown down over the rows that repeat it.
void write_svg(const std::string& path, const Picture& screen, const Area& area) {
  const Rgba background = screen.at(area.x, area.y);
  std::ofstream out(path);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"" << area.x << ' '
      << area.y << ' ' << area.width << ' ' << area.height << "\" preserveAspectRatio=\"none\">\n";
  out << "<clipPath id=\"icon\"><rect x=\"" << area.x << "\" y=\"" << area.y << "\" width=\"" << area.width
      << "\" height=\"" << area.height << "\" rx=\"" << kCornerShare * area.width << "\" ry=\""
      << kCornerShare * area.height << "\"/></clipPath>\n";
  out << "<g clip-path=\"url(#icon)\" shape-rendering=\"crispEdges\">\n";
  out << "<rect x=\"" << area.x << "\" y=\"" << area.y << "\" width=\"" << area.width << "\" height=\""
      << area.height << "\" fill=\"" << hex_colour(background) << "\"/>\n";
  std::vector<bool> drawn(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height),
                          false);
  const auto done = [&](int x, int y) {
    return drawn[static_cast<std::size_t>((y - area.y) * area.width + (x - area.x))];
  };
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width;) {
      const Rgba& colour = screen.at(x, y);
      int end = x + 1;
      while (end < area.x + area.width && same_colour(screen.at(end, y), colour)) ++end;
      if (same_colour(colour, background) || done(x, y)) {
        x = end;
        continue;
      }
      const auto row_repeats = [&](int row) {
        for (int i = x; i < end; ++i) {
          if (!same_colour(screen.at(i, row), colour) || done(i, row)) return false;
        }
        return (x == area.x || !same_colour(screen.at(x - 1, row), colour)) &&
               (end == area.x + area.width || !same_colour(screen.at(end, row), colour));
      };
      int bottom = y + 1;
      while (bottom < area.y + area.height && row_repeats(bottom)) ++bottom;
      for (int row = y; row < bottom; ++row) {
        for (int i = x; i < end; ++i)
          drawn[static_cast<std::size_t>((row - area.y) * area.width + (i - area.x))] = true;
      }
      out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x << "\" height=\"" << bottom - y
          << "\" fill=\"" << hex_colour(colour) << "\"/>\n";
      x = end;
    }
  }
  out << "</g>\n</svg>\n";
  if (!out) throw std::runtime_error(path + ": cannot write");
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "usage: %s SCREEN.png X Y WIDTH HEIGHT OUT.png SIZE | OUT.svg\n", argv[0]);
    return 2;
  }
  try {
    const Picture screen = read_png(argv[1]);
    const Area area{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    if (area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0 ||
        area.x + area.width > screen.width || area.y + area.height > screen.height) {
      throw std::runtime_error("the area lies outside the screen");
    }
    const std::string output = argv[6];
    if (ends_with(output, ".svg")) {
      write_svg(output, screen, area);
    } else if (argc == 8 && std::atoi(argv[7]) > 0) {
      write_png(output, icon_picture(screen, area, std::atoi(argv[7])));
    } else {
      throw std::runtime_error("a PNG icon needs its size");
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "icon_from_screen: %s\n", failure.what());
    return 1;
  }
  return 0;
}
