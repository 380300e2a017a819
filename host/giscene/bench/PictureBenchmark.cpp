// Pictures of a database drawing (layers in colour, lines, polylines, circles, arcs, texts
// and inserts of a block) in each format, from the database to the bytes of the file, and
// the same primitives drawn by a plain cairo program as the baseline. After the runs it
// prints, per format, both times, their ratio and the extra peak memory of each.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/bench/MixedDrawing.h"
#include "gi/GiGeometry.h"
#include "giscene/GiScene.h"
#include "win/Memory.h"

namespace {

// The fixture and the heading printed by main both take the count from here, so the two stay in
// step.
constexpr int kEntities = 100000;
// Side of the square picture: pixels for the PNG, while cairo reads the same number as points for
// SVG and PDF.
constexpr int kSize = 2000;

// The names end the keys under which timed stores its means and main looks them up, so each format
// needs its own. A format that is neither PNG nor SVG counts as PDF, as in plainPicture.
const char* formatName(kvgi::PictureFormat f) {
  switch (f) {
    case kvgi::PictureFormat::kPng:
      return "png";
    case kvgi::PictureFormat::kSvg:
      return "svg";
    default:
      return "pdf";
  }
}

// Filled on the first call and kept until the process ends. Callers that measure something call it
// beforehand, so that the filling stays out of their figures.
AcDbDatabase& drawing() {
  static AcDbDatabase* db = [] {
    kvdb::initStandardEntities();
    auto* d = new AcDbDatabase;
    kvbench::fillDrawing(*d, kEntities);
    return d;
  }();
  return *db;
}

// Starts from the database on every call: the entities are opened, recorded and painted again. A
// failure comes back as an empty string, which timed and extraPeakMiB both check for.
std::string projectPicture(kvgi::PictureFormat format) {
  kvgi::PictureOptions options;
  options.width = kSize;
  options.height = kSize;
  return kvgi::databasePictureBytes(&drawing(), format, options);
}

// ---- the baseline: what a plain C program would hold and draw --------------------------
struct Plain {
  enum Kind { kLines, kCircle, kArc, kText } kind = kLines;
  double r = 0, g = 0, b = 0;
  // Flat pairs, x at an even index and its y right after it, in drawing units. A text keeps its
  // position here too.
  std::vector<double> xy;  // lines: vertices; circle, arc: centre
  bool closed = false, filled = false;
  // Angles are in radians, counterclockwise with y upwards; plainPicture negates them for cairo.
  double radius = 0, start = 0, sweep = 0;
  std::string text;
  double height = 0, angle = 0;
};

struct PlainDrawing {
  std::vector<Plain> items;
  // Corners of the box around the shown primitives, from which plainPicture derives its scale and
  // centre.
  double x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// Takes the primitives from the project's own recorder, once, and reduces them to plain numbers.
// Reading the database and resolving layers and colours therefore cost the baseline nothing.
const PlainDrawing& plainDrawing() {
  static const PlainDrawing plain = [] {
    AcDbDatabase& db = drawing();
    kvgi::Record record;
    kvgi::recordBlock(&db, record);
    const kvgi::DatabaseResolver resolver(&db);
    PlainDrawing out;
    kvgi::Extents3d extents;
    for (const kvgi::Primitive& p : record.primitives) {
      // Skipped before the extents grow, so that a hidden primitive neither appears nor changes
      // the scale.
      if (!kvgi::isShown(p, resolver)) continue;
      extents.add(kvgi::extentsOf(p));
      Plain item;
      const kvgi::Rgb c = kvgi::shownColor(p, resolver, false);
      item.r = c.r / 255.0;
      item.g = c.g / 255.0;
      item.b = c.b / 255.0;
      item.filled = p.isFilled();
      switch (p.kind) {
        case kvgi::PrimitiveKind::kCircle:
        case kvgi::PrimitiveKind::kArc:
          item.kind = p.kind == kvgi::PrimitiveKind::kCircle ? Plain::kCircle : Plain::kArc;
          item.xy = {p.center.x, p.center.y};
          item.radius = p.radius;
          // The start vector becomes an angle: (0, 1) gives atan2(1, 0), a quarter turn.
          item.start = std::atan2(p.startVector.y, p.startVector.x);
          item.sweep = p.sweep;
          break;
        case kvgi::PrimitiveKind::kText:
          item.kind = Plain::kText;
          item.xy = {p.center.x, p.center.y};
          item.text.assign(p.text.begin(), p.text.end());
          item.height = p.height;
          item.angle = std::atan2(p.textLook().direction.y, p.textLook().direction.x);
          break;
        default:
          for (const kvgi::Outline& o : kvgi::outlines(p)) {
            for (const AcGePoint3d& q : o.points) {
              item.xy.push_back(q.x);
              item.xy.push_back(q.y);
            }
            item.closed = o.closed;
          }
      }
      out.items.push_back(std::move(item));
    }
    out.x0 = extents.min.x;
    out.y0 = extents.min.y;
    out.x1 = extents.max.x;
    out.y1 = extents.max.y;
    return out;
  }();
  return plain;
}

// Write callback for cairo, with the target string as closure. Output may come in several chunks,
// so each is appended.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Draws the items in their recorded order, so later ones cover earlier ones as in the project's
// picture. SVG and PDF stream into `bytes`, while the PNG is painted in memory and encoded at the
// end.
std::string plainPicture(kvgi::PictureFormat format) {
  const PlainDrawing& d = plainDrawing();
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  if (format == kvgi::PictureFormat::kPng)
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
  else if (format == kvgi::PictureFormat::kSvg)
    surface = cairo_svg_surface_create_for_stream(appendBytes, &bytes, kSize, kSize);
  else
    surface = cairo_pdf_surface_create_for_stream(appendBytes, &bytes, kSize, kSize);
  cairo_t* cr = cairo_create(surface);
  // A new image surface is all zeros, which is black in RGB24, so the white ground has to be
  // painted.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // The tighter direction decides, and a tenth of it stays free. A drawing of 1000 by 500 units
  // has ratios 2 and 4, so the scale is 1.8: it spans 1800 of the 2000 pixels and leaves 100 on
  // each side.
  const double scale = 0.9 * std::min(kSize / (d.x1 - d.x0), kSize / (d.y1 - d.y0));
  const double cx = (d.x0 + d.x1) / 2, cy = (d.y0 + d.y1) / 2;
  auto X = [&](double x) { return kSize / 2.0 + (x - cx) * scale; };
  // Cairo's y grows downwards, hence the minus here and on every angle below.
  auto Y = [&](double y) { return kSize / 2.0 - (y - cy) * scale; };
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_line_width(cr, 1.0);
  for (const Plain& p : d.items) {
    cairo_set_source_rgb(cr, p.r, p.g, p.b);
    switch (p.kind) {
      case Plain::kText: {
        // The rotation changes the matrix for all that follows, so it is undone after each text.
        cairo_save(cr);
        cairo_move_to(cr, X(p.xy[0]), Y(p.xy[1]));
        cairo_rotate(cr, -p.angle);
        cairo_set_font_size(cr, p.height * scale / 0.729);
        cairo_show_text(cr, p.text.c_str());
        cairo_restore(cr);
        // Goes on to the next item, since a text needs neither the fill nor the stroke below.
        continue;
      }
      case Plain::kCircle:
      case Plain::kArc:
        // Showing a text leaves a current point behind, and without a new sub-path cairo would
        // join it to the start of the arc with a line.
        cairo_new_sub_path(cr);
        // With y flipped, a counterclockwise sweep runs towards smaller angles: start 0 and a
        // sweep of a quarter turn go from 0 to -pi/2, which is up on the picture. A circle takes
        // the full turn whatever its sweep says.
        cairo_arc_negative(cr, X(p.xy[0]), Y(p.xy[1]), p.radius * scale, -p.start,
                           -p.start - (p.kind == Plain::kCircle ? 2 * M_PI : p.sweep));
        break;
      case Plain::kLines:
        for (size_t i = 0; i + 1 < p.xy.size(); i += 2)
          (i ? cairo_line_to : cairo_move_to)(cr, X(p.xy[i]), Y(p.xy[i + 1]));
        if (p.closed) cairo_close_path(cr);
    }
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // The plain fill would consume the path that the stroke still needs.
    if (p.filled) cairo_fill_preserve(cr);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  if (format == kvgi::PictureFormat::kPng)
    cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
  // Finishing sends the rest of an SVG or PDF through appendBytes, so it must come before `bytes`
  // is returned.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return bytes;
}

// ---- timing --------------------------------------------------------------------------------
std::map<std::string, double>& meanSeconds() {
  // Filled by timed under keys such as "project png" and read by main after the runs.
  static std::map<std::string, double> all;
  return all;
}

// The process's CPU time: the drawing is single-threaded, and on a busy machine the wall
// clock says more about the other processes.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The library may call a benchmark several times with growing iteration counts; each call
// overwrites the mean under its key, so the last one stands.
template <class Draw>
void timed(benchmark::State& state, const std::string& key, Draw draw) {
  double total = 0;
  size_t size = 0;
  for (auto _ : state) {
    const double start = cpuSeconds();
    const std::string bytes = draw();
    // Read while `bytes` is still alive, so freeing the picture is not counted.
    total += cpuSeconds() - start;
    if (bytes.empty()) state.SkipWithError("no picture");
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  if (state.iterations() > 0) meanSeconds()[key] = total / static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(size);
}

void BM_DatabasePicture(benchmark::State& state) {
  const auto format = static_cast<kvgi::PictureFormat>(state.range(0));
  state.SetLabel(formatName(format));
  // Builds the fixture before the loop; otherwise the first iteration would pay for it.
  drawing();
  timed(state, std::string("project ") + formatName(format),
        [&] { return projectPicture(format); });
}
void BM_PlainCairo(benchmark::State& state) {
  const auto format = static_cast<kvgi::PictureFormat>(state.range(0));
  state.SetLabel(formatName(format));
  plainDrawing();
  timed(state, std::string("cairo ") + formatName(format), [&] { return plainPicture(format); });
}
constexpr int kPng = static_cast<int>(kvgi::PictureFormat::kPng),
              kSvg = static_cast<int>(kvgi::PictureFormat::kSvg),
              kPdf = static_cast<int>(kvgi::PictureFormat::kPdf);
BENCHMARK(BM_DatabasePicture)->Arg(kPng)->Arg(kSvg)->Arg(kPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCairo)->Arg(kPng)->Arg(kSvg)->Arg(kPdf)->Unit(benchmark::kMillisecond);

// The peak memory one drawing adds, in MiB: measured in a child, from its resident size when
// the inputs are ready (the heap trimmed, the peak mark reset) to its peak after the picture.
long statusKiB(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long value = 0;
  // The field is given with its colon, so the number starts right after it: "VmRSS:  1234 kB"
  // gives 1234. A missing line or file gives 0.
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, n) == 0) value = std::atol(line + n);
  std::fclose(f);
  return value;
}

// Draws in a forked child, which inherits the ready inputs and sends one double back through a
// pipe. The answer is -1 when the pipe, the fork, the child or the picture fails.
template <class Draw>
double extraPeakMiB(Draw draw) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    // Free heap pages still resident would be reused by the picture without showing as growth.
    malloc_trim(0);
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", f);  // resets the peak resident size
      std::fclose(f);
    }
    const long before = statusKiB("VmRSS:");
    const std::string bytes = draw();
    const long peak = statusKiB("VmHWM:");
    // The fields are in KiB: a growth of 51200 prints as 50.0.
    const double mib = bytes.empty() ? -1.0 : static_cast<double>(peak - before) / 1024.0;
    if (write(pipeFds[1], &mib, sizeof mib) != sizeof mib) _exit(1);
    // Leaves without flushing the stdio buffers copied from the parent, whose text would otherwise
    // be printed twice.
    _exit(0);
  }
  // With its own write end open, the parent would wait forever for a child that died before
  // writing.
  close(pipeFds[1]);
  double mib = -1;
  if (child < 0 || read(pipeFds[0], &mib, sizeof mib) != sizeof mib) mib = -1;
  close(pipeFds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return mib;
}

}  // namespace

int main(int argc, char** argv) {
  kvwin::prepareHeap();  // as kvhost starts
  std::printf(
      "Pictures of a %d-entity database drawing (layers, texts, inserts) at %dx%d, "
      "from the database to the file's bytes, against plain cairo drawing the same primitives\n",
      kEntities, kSize, kSize);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%-6s %12s %12s %8s %14s %14s\n", "format", "project cpu ms", "cairo cpu ms",
              "ratio", "project MiB", "cairo MiB");
  for (const auto format :
       {kvgi::PictureFormat::kPng, kvgi::PictureFormat::kSvg, kvgi::PictureFormat::kPdf}) {
    const auto& t = meanSeconds();
    const auto p = t.find(std::string("project ") + formatName(format)),
               c = t.find(std::string("cairo ") + formatName(format));
    // A run left out by a command-line filter has no mean, and its format gets no row.
    if (p == t.end() || c == t.end()) continue;
    // Both inputs must exist before the fork, or the child would count building them as part of
    // the picture.
    drawing();
    plainDrawing();
    const double projectMiB = extraPeakMiB([&] { return projectPicture(format); });
    const double cairoMiB = extraPeakMiB([&] { return plainPicture(format); });
    std::printf("%-6s %12.1f %12.1f %8.2f %14.1f %14.1f\n", formatName(format), p->second * 1e3,
                c->second * 1e3, p->second / c->second, projectMiB, cairoMiB);
  }
  // Printed for the reader only; the exit code stays 0 whatever the ratios are.
  std::printf("goal: ratio at most 3 for every format\n");
  return 0;
}
