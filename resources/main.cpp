// orvante-artwork OUTPUT_DIR FONT_DIR: draws the editor's images at 1x and 2x into OUTPUT_DIR.
#include "Background.h"
#include "Strips.h"
#include "Text.h"

#include <cstdio>
#include <exception>
#include <string>

// Exits with 0 once every image is written, 1 when a font, a drawing or a file fails, and 2 for a
// wrong number of arguments.
int main(int argc, char** argv)
{
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR FONT_DIR\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  try
  {
    const artwork::Fonts fonts(argv[2]);
    bool ok = true;
    for (const int scale : {1, 2})
    {
      const std::string suffix = scale == 1 ? ".png" : "@2x.png";
      // The call stands to the right of &=, which does not short-circuit, so one failed write
      // still lets the remaining images be drawn and written.
      ok &= artwork::PaintBackground(fonts, scale).WritePng(out + "/BG" + suffix);
      for (const artwork::Strip* strip : artwork::kStrips)
        ok &= artwork::RenderStrip(*strip, fonts, scale).WritePng(out + "/" + strip->name + suffix);
    }
    if (!ok)
    {
      std::fprintf(stderr, "orvante-artwork: cannot write the images into %s\n", out.c_str());
      return 1;
    }
  }
  catch (const std::exception& e)
  {
    std::fprintf(stderr, "orvante-artwork: %s\n", e.what());
    return 1;
  }
  return 0;
}
