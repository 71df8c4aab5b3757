// Preview benchmark. Makes a 300-page text-and-drawings PDF in a private
// folder, then:
//  1. shows page 1 at zoom 72 and 144 (a fresh bitmap each time) and, side
//     by side, times `mutool draw -F pam -o /dev/null -r DPI FILE 1` on the
//     same page at the same resolution;
//  2. scrolls through all pages at zoom 144 and reports the peak resident
//     memory against the bitmap budget.
// Usage: rezirezu-bench-preview [REPEATS] (default 20)
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

#include "preview/page_view_cache.h"

using namespace rezirezu::app;

namespace {

constexpr int kPages = 300;

QByteArray PageContent(int page) {
  QByteArray content = "BT /F1 10 Tf 14 TL 56 800 Td\n";
  for (int line = 0; line < 48; ++line) {
    content += "(Page " + QByteArray::number(page + 1) + ", line " + QByteArray::number(line + 1) +
               ": the quick brown fox jumps over the lazy dog 0123456789.) '\n";
  }
  content += "ET\n0.2 0.4 0.8 RG 1 w\n";
  for (int i = 0; i < 40; ++i) {
    const QByteArray x = QByteArray::number(60 + i * 12);
    content += x + " 60 m " + x + " 120 l S\n";
    content += "q 0.9 0.5 0.1 rg " + x + " 130 8 " + QByteArray::number(10 + i) + " re f Q\n";
  }
  content += "100 200 m 200 300 300 100 400 250 c S\n";
  return content;
}

QByteArray MakeDocument() {
  QList<QByteArray> objects;
  objects << "<< /Type /Catalog /Pages 2 0 R >>";
  QByteArray kids;
  for (int page = 0; page < kPages; ++page) kids += QByteArray::number(4 + page * 2) + " 0 R ";
  objects << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(kPages) + " >>";
  objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  for (int page = 0; page < kPages; ++page) {
    const QByteArray content = PageContent(page);
    objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 "
               "0 R >> >> /Contents " + QByteArray::number(5 + page * 2) + " 0 R >>";
    objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                   "endstream";
  }
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  for (int i = 0; i < objects.size(); ++i) {
    offsets << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype offset : offsets) {
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.pdf"));
  {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(MakeDocument()) < 0) return 1;
  }
  PageBitmapBudget& budget = PageBitmapBudget::Shared();
  CPageViewCache view(file, {}, {}, [](int32_t) { return 0; });
  std::printf("page\tzoom\tpreview_ms\tmutool_ms\tratio\n");
  for (const float zoom : {72.0f, 144.0f}) {
    const PageStackGeometry& g = view.Geometry();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < repeats; ++i) {
      view.SetZoom(zoom + 1);  // drops the bitmaps
      view.SetZoom(zoom);
      view.DrawVisiblePages(static_cast<int>(g.Widest()), static_cast<int>(g.PageHeightPixels(1)));
    }
    const double preview_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6 / repeats;
    // One mutool process draws the page `repeats` times, so its start-up
    // does not count against it.
    QStringList pages;
    for (int i = 0; i < repeats; ++i) pages << QStringLiteral("1");
    QProcess mutool;
    mutool.setStandardOutputFile(QProcess::nullDevice());
    mutool.setStandardErrorFile(QProcess::nullDevice());
    clock.restart();
    mutool.start(QStringLiteral("mutool"),
                 {QStringLiteral("draw"), QStringLiteral("-F"), QStringLiteral("pam"),
                  QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-r"),
                  QString::number(zoom), file, pages.join(QLatin1Char(','))});
    if (!mutool.waitForFinished(-1) || mutool.exitCode() != 0) {
      std::fprintf(stderr, "mutool draw did not run\n");
      return 1;
    }
    const double mutool_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6 / repeats;
    std::printf("1\t%.0f\t%.2f\t%.2f\t%.2f\n", static_cast<double>(zoom), preview_ms, mutool_ms,
                preview_ms / mutool_ms);
  }

  // Scrolling: a view of the program's usual size, a wheel notch at a time.
  view.SetZoom(144);
  PageStackGeometry& g = view.Geometry();
  QElapsedTimer clock;
  clock.start();
  int compositions = 0;
  for (float y = 0; y + 464 < g.StackHeight(); y += 30 * 8, ++compositions) {
    g.scroll_y = y;
    view.DrawVisiblePages(552, 464);
  }
  const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  std::printf("scroll\tpages %d\tcompositions %d\tseconds %.2f\tpeak_mb %ld\tbudget_mb %zu\t"
              "held_mb %zu\n",
              kPages, compositions, seconds, PeakResidentKilobytes() / 1024, budget.Budget() >> 20,
              budget.HeldBytes() >> 20);
  return 0;
}
