// Pictures of a small drawing: hidden layers absent, colours by layer and index, dashes,
// fills and texts; the same bytes on every run.
#include <cairo.h>
#include <expat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <set>

#include "gi/GiHighlight.h"
#include "gi/GiPicture.h"
#include "gi/GiRecorder.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

namespace {

// Answers from two maps that a test can change between renders. A layer missing from the map is
// visible with colour 7, and a missing linetype has no dashes, so it draws solid.
class TableResolver : public kvgi::Resolver {
 public:
  struct Layer {
    Adesk::Int16 color;
    bool visible;
  };
  std::map<AcDbObjectId, Layer> layers;
  std::map<AcDbObjectId, std::vector<double>> linetypes;

  bool isLayerVisible(const AcDbObjectId& layer) const override {
    auto it = layers.find(layer);
    return it == layers.end() || it->second.visible;
  }
  AcCmEntityColor layerColor(const AcDbObjectId& layer) const override {
    AcCmEntityColor c;
    auto it = layers.find(layer);
    c.setColorIndex(it == layers.end() ? 7 : it->second.color);
    return c;
  }
  std::vector<double> dashes(const AcDbObjectId& linetype, const AcDbObjectId&) const override {
    auto it = linetypes.find(linetype);
    return it == linetypes.end() ? std::vector<double>{} : it->second;
  }
};

// The colours that the indices 1, 3, 5 and 30 used below come out as.
constexpr Adesk::UInt32 kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kOrange = 0xFF7F00;

// One drawing shared by the tests: a line on layer A, a line on the hidden layer B, a dashed
// circle on layer C, a filled square and a text. They all have the same owner, so highlighting
// that owner reaches each of them.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resolver.layers[layerA] = {1, true};
    resolver.layers[layerB] = {3, false};  // frozen
    resolver.layers[layerC] = {5, true};
    // A positive length is drawn and a negative one is a gap: 5 units each, or 10 pixels at this
    // scale.
    resolver.linetypes[dashed] = {5.0, -5.0};
    AcGiWorldGeometry& g = recorder.worldDraw().geometry();
    AcGiSubEntityTraits& t = recorder.worldDraw().subEntityTraits();
    recorder.setOwner(AcDbObjectId(&stubs[5]));
    // Traits stay in force for all later geometry until they are set again, so the order of these
    // calls decides how each primitive looks.
    t.setLayer(layerA);
    const AcGePoint3d a[2] = {{10, 10, 0}, {90, 10, 0}};
    g.polyline(2, a);
    t.setLayer(layerB);
    const AcGePoint3d b[2] = {{10, 20, 0}, {90, 20, 0}};
    g.polyline(2, b);
    t.setLayer(layerC);
    t.setLineType(dashed);
    g.circle(AcGePoint3d(50, 50, 0), 20.0, AcGeVector3d::kZAxis);
    // Ends the dashes, so that the square and the text are drawn solid.
    t.setLineType(AcDbObjectId::kNull);
    t.setLayer(layerA);
    // An index set on the primitive wins over the layer's colour. Without it the square would be
    // red like its layer and would swamp the red pixels that the tests count for the line.
    t.setColor(30);
    t.setFillType(kAcGiFillAlways);
    const AcGePoint3d square[4] = {{70, 60, 0}, {90, 60, 0}, {90, 80, 0}, {70, 80, 0}};
    g.polygon(4, square);
    t.setFillType(kAcGiFillNever);
    t.setColor(7);
    g.text(AcGePoint3d(10, 85, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 8.0, 1.0, 0.0,
           L"KV");
    // A window of 100 x 100 units on 200 x 200 pixels: device (2x, 200 - 2y).
    options.width = options.height = 200;
    options.fitExtents = false;
    options.windowMin.set(0, 0);
    options.windowMax.set(100, 100);
  }

  // Counts exact matches only, so pixels blended at an edge are left out. That is why the tests
  // compare with bounds or with another count, not with the length of a line.
  static size_t count(const kvgi::Image& image, Adesk::UInt32 rgb) {
    size_t n = 0;
    for (Adesk::UInt32 p : image.pixels) n += p == rgb;
    return n;
  }

  // Declared before the ids, which hold their addresses.
  kvdb::ObjectStub stubs[6];
  AcDbObjectId layerA{&stubs[0]}, layerB{&stubs[1]}, layerC{&stubs[2]}, dashed{&stubs[3]};
  TableResolver resolver;
  kvgi::Record record;
  kvgi::Recorder recorder{record};
  kvgi::PictureOptions options;
};

// Checks single pixels by turning them back into drawing units: pixel (160,60) is x = 80, y = (200
// - 60) / 2 = 70, within the square from 70 to 90 by 60 to 80.
TEST_F(PictureTest, ShowsLayerColoursAndLeavesHiddenLayersOut) {
  const kvgi::Image image = kvgi::renderImage(record, options, &resolver);
  ASSERT_EQ(image.width, 200);
  EXPECT_EQ(image.at(0, 0), 0xFFFFFFu);   // white background
  EXPECT_GT(count(image, kRed), 100u);    // the line of layer A, 160 pixels long
  EXPECT_EQ(count(image, kGreen), 0u);    // the frozen layer's line
  EXPECT_EQ(image.at(160, 60), kOrange);  // inside the filled square (index 30)
  // The text is drawn in index 7: black on white.
  bool dark = false;
  // The text starts at (10,85) and is 8 high, so it lies between rows 14 and 30 from column 20 on;
  // nothing else is drawn in this region. The mask looks at the blue byte, which is enough to tell
  // dark from light.
  for (int y = 10; y < 32; ++y)
    for (int x = 20; x < 50; ++x) dark = dark || (image.at(x, y) & 0xFF) < 0x40;
  EXPECT_TRUE(dark);

  // The same text must now come out light, as index 7 takes the colour that contrasts with the
  // background.
  options.blackBackground = true;
  const kvgi::Image black = kvgi::renderImage(record, options, &resolver);
  EXPECT_EQ(black.at(0, 0), 0x000000u);
  bool light = false;
  for (int y = 10; y < 32; ++y)
    for (int x = 20; x < 50; ++x) light = light || (black.at(x, y) & 0xFF) > 0xC0;
  EXPECT_TRUE(light);
}

TEST_F(PictureTest, DashesTheCircleByItsLinetype) {
  // Walks round the circle and notes whether blue was found at each angle. Dashes give both
  // answers and a solid circle gives only true, so the set itself is the result to compare.
  auto blueAround = [&](const kvgi::Image& image) {
    std::set<bool> seen;  // whether some angles show the circle and others the background
    // Steps of 3 degrees are about 2 pixels apart on a radius of 40 pixels, well below the 10
    // pixels of a gap, so no gap is stepped over.
    for (int i = 0; i < 360; i += 3) {
      const double a = i * std::numbers::pi / 180;
      const int cx = static_cast<int>(std::lround(100 + 40 * std::cos(a)));
      // Minus, because rows are counted downwards.
      const int cy = static_cast<int>(std::lround(100 - 40 * std::sin(a)));
      bool blue = false;
      // Looks at the neighbours too, since rounding may put the sample one pixel beside the line.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) blue = blue || image.at(cx + dx, cy + dy) == kBlue;
      seen.insert(blue);
    }
    return seen;
  };
  EXPECT_EQ(blueAround(kvgi::renderImage(record, options, &resolver)),
            (std::set<bool>{false, true}));
  // With the table empty the resolver returns no dashes for the same linetype id, so the circle is
  // drawn in one piece.
  resolver.linetypes.clear();
  EXPECT_EQ(blueAround(kvgi::renderImage(record, options, &resolver)), (std::set<bool>{true}));
}

TEST_F(PictureTest, HighlightDrawsAnOwnerOrOneMarkerWider) {
  const AcDbObjectId owner(&stubs[5]);
  // The yardstick for the rest of the test: the line is the only red thing in the picture, so a
  // larger count means a wider line.
  const size_t plain = count(kvgi::renderImage(record, options, &resolver), kRed);
  record.primitives[0].marker = 2;
  options.highlighted = {{owner, 1}};  // no primitive has marker 1
  EXPECT_EQ(count(kvgi::renderImage(record, options, &resolver), kRed), plain);
  options.highlighted = {{owner, 2}};
  const size_t marked = count(kvgi::renderImage(record, options, &resolver), kRed);
  // At least half as many red pixels again; the exact width is left open.
  EXPECT_GT(marked, plain * 3 / 2);
  // Marker 0 stands for the whole owner. The red count equals that of marker 2, because the line
  // is the only red primitive either way.
  options.highlighted = {{owner, 0}};
  EXPECT_EQ(count(kvgi::renderImage(record, options, &resolver), kRed), marked);
}

// Held highlights live outside the record and the options, so they outlast a render and even a
// test. Whatever is set here must be taken off again before the end, or later tests that show held
// highlights would see it.
TEST_F(PictureTest, HeldHighlightsShowOnRequest) {
  const AcDbObjectId owner(&stubs[5]);
  const size_t plain = count(kvgi::renderImage(record, options, &resolver), kRed);
  // Holding a highlight does not change the picture as long as the options do not ask for it.
  kvgi::setHighlight(owner, 0, true);
  EXPECT_EQ(count(kvgi::renderImage(record, options, &resolver), kRed), plain);
  options.showHeldHighlights = true;
  const size_t held = count(kvgi::renderImage(record, options, &resolver), kRed);
  EXPECT_GT(held, plain * 3 / 2);
  kvgi::setHighlight(owner, 0, false);
  EXPECT_EQ(count(kvgi::renderImage(record, options, &resolver), kRed), plain);
  // One marker only, then every highlight of the owner taken off at once.
  record.primitives[0].marker = 2;
  // Held, but no primitive carries marker 3, so the picture stays plain.
  kvgi::setHighlight(owner, 3, true);
  EXPECT_EQ(count(kvgi::renderImage(record, options, &resolver), kRed), plain);
  kvgi::setHighlight(owner, 2, true);
  EXPECT_EQ(count(kvgi::renderImage(record, options, &resolver), kRed), held);
  // Markers 3 and 2 are kept as separate entries, also the one that matches nothing.
  EXPECT_EQ(kvgi::heldHighlights().size(), 2u);
  // Takes off both entries without naming their markers.
  kvgi::clearHighlight(owner);
  EXPECT_TRUE(kvgi::heldHighlights().empty());
  EXPECT_FALSE(kvgi::isHighlightHeld(owner, 2));
}

TEST_F(PictureTest, ClipBoundaryCutsWhatIsDrawnInside) {
  kvgi::Record clipped;
  kvgi::Recorder rec(clipped);
  rec.setOwner(AcDbObjectId(&stubs[5]));
  // A band from x = 40 to 60 over the full height, which is columns 80 to 120 of the picture.
  AcGiClipBoundary boundary;
  boundary.m_aptPoints.append(AcGePoint2d(40, 0));
  boundary.m_aptPoints.append(AcGePoint2d(60, 0));
  boundary.m_aptPoints.append(AcGePoint2d(60, 100));
  boundary.m_aptPoints.append(AcGePoint2d(40, 100));
  AcGiWorldGeometry& g = rec.worldDraw().geometry();
  rec.worldDraw().subEntityTraits().setColor(1);
  EXPECT_FALSE(g.pushClipBoundary(&boundary));
  const AcGePoint3d line[2] = {{10, 50, 0}, {90, 50, 0}};
  g.polyline(2, line);
  // Ends the clip for what follows; the second line is there to show that.
  g.popClipBoundary();
  const AcGePoint3d after[2] = {{10, 20, 0}, {90, 20, 0}};
  g.polyline(2, after);
  ASSERT_EQ(clipped.clips.size(), 1u);
  // A primitive refers to its clips by index into the record's list, so the first boundary is 0.
  EXPECT_EQ(clipped.primitives[0].clips, std::vector<int>{0});
  EXPECT_TRUE(clipped.primitives[1].clips.empty());
  const kvgi::Image image = kvgi::renderImage(clipped, options);
  size_t inside = 0, outside = 0;
  // Rows 95 to 105 surround the clipped line at y = 50, which is row 100. The second line is on
  // row 160 and so not counted here. The inner range is one pixel wider on each side than the
  // band, to allow for the edge.
  for (int x = 0; x < 200; ++x)
    for (int y = 95; y <= 105; ++y)
      (x >= 79 && x <= 121 ? inside : outside) += image.at(x, y) == kRed;
  EXPECT_GT(inside, 30u);
  EXPECT_EQ(outside, 0u);
  EXPECT_GT(count(image, kRed), inside + 100);  // the line drawn after the pop is whole
}

// Reads the bytes back with cairo and compares each pixel with a direct render, so the encoder and
// renderImage must agree on size, row order and colours.
TEST_F(PictureTest, PngDecodesToThePixels) {
  const std::string png = kvgi::pictureBytes(record, kvgi::PictureFormat::kPng, options, &resolver);
  ASSERT_GT(png.size(), 8u);
  // A PNG starts with one byte that is not text, then these three letters.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Keeps the read position between calls, as cairo asks for the stream in pieces of its own
  // choosing.
  struct Reader {
    const std::string& bytes;
    size_t at = 0;
  } reader{png};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        // Reports an error instead of reading past the end, so a cut-off picture shows up in the
        // surface status checked below.
        if (r->at + length > r->bytes.size()) return CAIRO_STATUS_READ_ERROR;
        memcpy(data, r->bytes.data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reader);
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  const kvgi::Image image = kvgi::renderImage(record, options, &resolver);
  ASSERT_EQ(cairo_image_surface_get_width(s), image.width);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Rows may be padded, so each one is found by the stride and not by width times four.
  const int stride = cairo_image_surface_get_stride(s);
  size_t differing = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      differing += (reinterpret_cast<const Adesk::UInt32*>(data + y * stride)[x] & 0xFFFFFF) !=
                   image.at(x, y);
  // The pixel data belongs to the surface, so it is destroyed only after the comparison.
  cairo_surface_destroy(s);
  EXPECT_EQ(differing, 0u);
}

TEST_F(PictureTest, SvgIsWellFormedXml) {
  const std::string svg = kvgi::pictureBytes(record, kvgi::PictureFormat::kSvg, options, &resolver);
  ASSERT_NE(svg.find("<svg"), std::string::npos);
  XML_Parser parser = XML_ParserCreate(nullptr);
  // The final 1 says that this is the whole document, which makes an element left open an error as
  // well.
  const bool ok = XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
  // EXPECT and not ASSERT: a failure must not leave the test before the parser is freed, and the
  // message still needs the parser.
  EXPECT_TRUE(ok) << XML_ErrorString(XML_GetErrorCode(parser)) << " at line "
                  << XML_GetCurrentLineNumber(parser);
  XML_ParserFree(parser);
}

// Renders each format twice with the same input. The render of another width in between would
// reveal anything carried over from one picture to the next.
TEST_F(PictureTest, SamePictureGivesTheSameBytes) {
  for (kvgi::PictureFormat format :
       {kvgi::PictureFormat::kPng, kvgi::PictureFormat::kSvg, kvgi::PictureFormat::kPdf}) {
    SCOPED_TRACE(static_cast<int>(format));
    const std::string first = kvgi::pictureBytes(record, format, options, &resolver);
    kvgi::PictureOptions other = options;
    other.width = 50;
    kvgi::pictureBytes(record, format, other, &resolver);  // pictures in between change nothing
    const std::string second = kvgi::pictureBytes(record, format, options, &resolver);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
  }
  EXPECT_EQ(kvgi::pictureBytes(record, kvgi::PictureFormat::kPdf, options, &resolver).substr(0, 5),
            "%PDF-");
}

TEST_F(PictureTest, WritesFilesAndRefusesBadRequests) {
  // The folder can be chosen through the environment, with /tmp as the fallback, and is created if
  // needed.
  const char* state = getenv("KVHOST_STATE");
  const std::string dir = state ? state : "/tmp";
  (void)system(("mkdir -p '" + dir + "'").c_str());
  // Widens byte by byte, which holds for a plain ASCII folder name. The capital PNG also checks
  // that the extension is recognised regardless of case.
  const std::wstring path(std::wstring(dir.begin(), dir.end()) + L"/drawing.PNG");
  kvgi::PictureFormat format;
  ASSERT_TRUE(kvgi::formatFromPath(path, format));
  EXPECT_EQ(format, kvgi::PictureFormat::kPng);
  EXPECT_FALSE(kvgi::formatFromPath(L"drawing.bmp", format));
  EXPECT_FALSE(kvgi::formatFromPath(L"drawing", format));
  ASSERT_EQ(kvgi::writePicture(record, path, format, options, &resolver), Acad::eOk);
  // The file must hold exactly what pictureBytes returns; value_or makes an unreadable file a
  // failed comparison and not an exception.
  EXPECT_EQ(kvwin::readFileBytes(kvwin::hostPath(path)).value_or(""),
            kvgi::pictureBytes(record, format, options, &resolver));

  kvgi::PictureOptions bad = options;
  bad.width = 0;
  EXPECT_EQ(kvgi::writePicture(record, path, format, bad, &resolver), Acad::eInvalidInput);
  // Starts again from good options, so that the empty window is the only thing wrong with this
  // request.
  bad = options;
  // An empty window matters only because the fixture turned fitExtents off.
  bad.windowMax = bad.windowMin;
  EXPECT_EQ(kvgi::writePicture(record, path, format, bad, &resolver), Acad::eInvalidInput);
  // The options are good here, so the error has to be the one for file access, distinct from the
  // one for bad input.
  EXPECT_EQ(
      kvgi::writePicture(record, L"/nonexistent-folder/x/drawing.png", format, options, &resolver),
      Acad::eFileAccessErr);
}

TEST_F(PictureTest, FitsTheExtentsOfWhatIsVisible) {
  options.fitExtents = true;
  const kvgi::Image image = kvgi::renderImage(record, options, &resolver);
  // The drawing spans about 10..90 by 10..93; fitted with a margin, nothing touches the border.
  size_t border = 0;
  // Walks all four edges at once. The corners are visited twice, which does no harm as the sum
  // must be 0.
  for (int i = 0; i < 200; ++i)
    border += (image.at(i, 0) != 0xFFFFFF) + (image.at(i, 199) != 0xFFFFFF) +
              (image.at(0, i) != 0xFFFFFF) + (image.at(199, i) != 0xFFFFFF);
  EXPECT_EQ(border, 0u);
  EXPECT_GT(count(image, kRed), 100u);
  // An empty record gives a blank picture, not a failure.
  kvgi::Record empty;
  const kvgi::Image blank = kvgi::renderImage(empty, options, &resolver);
  ASSERT_EQ(blank.width, 200);
  EXPECT_EQ(count(blank, 0xFFFFFF), 200u * 200u);
}

}  // namespace

namespace {

// Samples the index table, including indices that share a colour, such as 1 and 10. An index
// beyond the table, 999, gives white.
TEST(ColorIndex, GivesTheStandardTable) {
  struct Case {
    int index;
    Adesk::UInt32 rgb;
  } cases[] = {{1, 0xFF0000},   {2, 0xFFFF00},   {5, 0x0000FF},   {7, 0xFFFFFF},   {8, 0x808080},
               {9, 0xC0C0C0},   {10, 0xFF0000},  {11, 0xFF7F7F},  {12, 0xA50000},  {19, 0x261313},
               {21, 0xFF9F7F},  {30, 0xFF7F00},  {40, 0xFFBF00},  {50, 0xFFFF00},  {130, 0x00FFFF},
               {140, 0x00BFFF}, {210, 0xFF00FF}, {250, 0x333333}, {255, 0xFFFFFF}, {999, 0xFFFFFF}};
  for (const Case& c : cases) {
    Adesk::UInt8 r, g, b;
    kvgi::aciToRgb(c.index, r, g, b);
    // Packs the three bytes as red, green, blue so that one comparison covers them all.
    EXPECT_EQ((Adesk::UInt32(r) << 16) | (Adesk::UInt32(g) << 8) | b, c.rgb) << c.index;
  }
}

TEST(ShownColor, ResolvesByLayerAndContrastsTheForeground) {
  // Overrides the layer colour alone; the other answers come from the base class. Every layer is
  // index 3, green.
  class Layers : public kvgi::Resolver {
   public:
    AcCmEntityColor layerColor(const AcDbObjectId&) const override {
      AcCmEntityColor c;
      c.setColorIndex(3);
      return c;
    }
  } layers;
  kvgi::Primitive p;
  // A colour by layer takes the resolver's answer, one by block acts as the foreground and is
  // black on white or white on black, and an explicit colour is shown unchanged on either
  // background.
  struct Case {
    AcCmEntityColor color;
    bool black;
    kvgi::Rgb shown;
  } cases[] = {
      {AcCmEntityColor(AcCmEntityColor::kByLayer), false, {0, 255, 0}},
      {AcCmEntityColor(AcCmEntityColor::kByBlock), false, {0, 0, 0}},
      {AcCmEntityColor(AcCmEntityColor::kByBlock), true, {255, 255, 255}},
      {AcCmEntityColor(12, 34, 56), true, {12, 34, 56}},
  };
  for (const Case& c : cases) {
    p.traits.color = c.color;
    EXPECT_EQ(kvgi::shownColor(p, layers, c.black), c.shown);
  }
  // Index 7 follows the background as by block does, while index 1 stays red.
  p.traits.color.setColorIndex(7);
  EXPECT_EQ(kvgi::shownColor(p, layers, false), (kvgi::Rgb{0, 0, 0}));
  p.traits.color.setColorIndex(1);
  EXPECT_EQ(kvgi::shownColor(p, layers, true), (kvgi::Rgb{255, 0, 0}));
}

// The direction points from the drawing to the viewer and may have any length. Up is the direction
// crossed with right: for (1,-1,1) and right (1,1,0) that gives (-1,1,2), of length sqrt(6). Seen
// straight from above or below no horizontal follows from Z, so right is taken as X.
TEST(ViewAxes, RightIsHorizontalAndUpFollowsWorldZ) {
  const double r2 = std::sqrt(2.0), r6 = std::sqrt(6.0);
  struct Case {
    AcGeVector3d direction, right, up;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 5}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},  // front: X right, Z up
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   // from the right: Y right
      {{1, -1, 1}, {1 / r2, 1 / r2, 0}, {-1 / r6, 1 / r6, 2 / r6}},
  };
  for (const Case& c : cases) {
    AcGeVector3d right, up;
    ASSERT_TRUE(kvgi::viewAxes(c.direction, right, up));
    EXPECT_TRUE(right.isEqualTo(c.right)) << right.x << "," << right.y << "," << right.z;
    EXPECT_TRUE(up.isEqualTo(c.up)) << up.x << "," << up.y << "," << up.z;
  }
  AcGeVector3d right, up;
  // Neither a zero vector nor one with NaN has a direction, so no axes can be given.
  EXPECT_FALSE(kvgi::viewAxes(AcGeVector3d(0, 0, 0), right, up));
  EXPECT_FALSE(kvgi::viewAxes(AcGeVector3d(NAN, 0, 1), right, up));
  // The point's coordinates are its dot products with right and up from the last case above,
  // 1/sqrt(2) and -1/sqrt(6).
  const AcGePoint2d p = kvgi::viewPlanePoint(AcGePoint3d(1, 0, 0), AcGeVector3d(1, -1, 1));
  EXPECT_NEAR(p.x, 1 / r2, 1e-12);
  EXPECT_NEAR(p.y, -1 / r6, 1e-12);
}

// The pixels of one colour as (x, y).
std::vector<std::pair<int, int>> pixelsOf(const kvgi::Image& image, Adesk::UInt32 rgb) {
  // Collected row by row from the top, so the first pixel is one of the topmost.
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y) == rgb) out.emplace_back(x, y);
  return out;
}

// Draws a vertical line in red, a line along X in blue and an upright circle in green, then looks
// at them from three sides. Each colour belongs to one shape, so pixelsOf can tell them apart.
TEST(PictureView, ProjectsAlongTheViewDirection) {
  kvgi::Record record;
  kvgi::Recorder recorder(record);
  AcGiWorldGeometry& g = recorder.worldDraw().geometry();
  AcGiSubEntityTraits& t = recorder.worldDraw().subEntityTraits();
  t.setColor(1);
  const AcGePoint3d z[2] = {{0, 0, 0}, {0, 0, 100}};
  g.polyline(2, z);
  t.setColor(5);
  const AcGePoint3d x[2] = {{0, 0, 0}, {100, 0, 0}};
  g.polyline(2, x);
  // Seen edge on, a text has no frame: it draws nothing and spoils nothing after it.
  g.text(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 8.0, 1.0, 0.0, L"KV");
  t.setColor(3);
  g.circle(AcGePoint3d(50, 0, 50), 20.0, -AcGeVector3d::kYAxis);
  kvgi::PictureOptions options;
  options.width = options.height = 200;

  // In plan the vertical line is a point and the circle a line across.
  kvgi::Image plan = kvgi::renderImage(record, options);
  // Up to two pixels, or none, as a line seen end on has no length in the picture.
  EXPECT_LE(pixelsOf(plan, kRed).size(), 2u);

  // Isometric from the south east: Z stays vertical, X runs down to the right.
  options.viewDirection = AcGeVector3d(1, -1, 1);
  kvgi::Image iso = kvgi::renderImage(record, options);
  const auto red = pixelsOf(iso, kRed), blue = pixelsOf(iso, kBlue);
  // The checks below take the first pixel and the extremes, which do not exist in an empty list,
  // so the test stops here if too few were found.
  ASSERT_GT(red.size(), 40u);
  ASSERT_GT(blue.size(), 40u);
  for (const auto& [px, py] : red) EXPECT_NEAR(px, red.front().first, 1);
  // Pairs compare by x first, so these are the leftmost and the rightmost blue pixel. The right
  // one having the larger y is what makes the line run downwards.
  const auto [lowX, lowY] = *std::min_element(blue.begin(), blue.end());
  const auto [highX, highY] = *std::max_element(blue.begin(), blue.end());
  EXPECT_GT(highX - lowX, 30);
  EXPECT_GT(highY - lowY, 10);  // y grows downwards

  // From the front the circle faces the viewer: round, every pixel at its radius.
  options.viewDirection = AcGeVector3d(0, -1, 0);
  options.fitExtents = false;
  options.windowMin.set(-10, -10);
  // The circle's centre at X = 50, Z = 50 lands on column (50 + 10) * 2 = 120 and row 200 - (50 +
  // 10) * 2 = 80.
  options.windowMax.set(90, 90);  // 2 pixels a unit, the circle's centre at (120, 80)
  kvgi::Image front = kvgi::renderImage(record, options);
  const auto green = pixelsOf(front, kGreen);
  ASSERT_GT(green.size(), 150u);
  // A radius of 20 units is 40 pixels; 1.5 allows for the line's width and for rounding.
  for (const auto& [px, py] : green) EXPECT_NEAR(std::hypot(px - 120, py - 80), 40.0, 1.5);
  // The window ends at 90, so 90 of the line's 100 units show, about 180 pixels.
  EXPECT_GT(pixelsOf(front, kRed).size(), 150u);  // the Z line, upright at x = 20
}

}  // namespace
