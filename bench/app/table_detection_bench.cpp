// Table-detection benchmark. Makes a 100-page PDF with a ruled table and a
// few lines of text on every page, then detects the tables of all pages
// through the progress dialog's worker (TableDetectionRun), as "All pages"
// under "Show table areas" does, and prints pages per second and the peak
// resident memory. Side by side, `mutool draw -F stext` reads the same
// pages' text, the least a capture of every page costs.
// Usage: rezirezu-bench-table-detection [PAGES] (default 100)
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "areas/detect_tables_dialog.h"

using namespace rezirezu::app;

namespace {

// Draws one ruled 12 by 5 table below a title line: 13 horizontal and 6 vertical strokes on a 95
// by 22 point grid, spanning x from 60 to 60 + 5 × 95 = 535 and y from 720 down to 720 − 12 × 22 =
// 456.
QByteArray PageContent(int page) {
  QByteArray content = "BT /F1 12 Tf 72 780 Td (Quarterly figures, page " +
                       QByteArray::number(page + 1) + ") Tj ET\n0 0 0 RG 0.8 w\n";
  constexpr int kRows = 12, kColumns = 5, kLeft = 60, kTop = 720, kCell = 95, kRow = 22;
  for (int row = 0; row <= kRows; ++row) {
    const QByteArray y = QByteArray::number(kTop - row * kRow);
    content += QByteArray::number(kLeft) + " " + y + " m " +
               QByteArray::number(kLeft + kColumns * kCell) + " " + y + " l S\n";
  }
  for (int column = 0; column <= kColumns; ++column) {
    const QByteArray x = QByteArray::number(kLeft + column * kCell);
    content += x + " " + QByteArray::number(kTop) + " m " + x + " " +
               QByteArray::number(kTop - kRows * kRow) + " l S\n";
  }
  content += "BT /F1 9 Tf\n";
  // Each cell's label is placed with an absolute Tm, 5 points right of the cell's left rule and 7
  // above its lower rule. For example, cell 1.1 sits at 65, 705, so the text lies inside the grid
  // the detector should find.
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      content += "1 0 0 1 " + QByteArray::number(kLeft + column * kCell + 5) + " " +
                 QByteArray::number(kTop - (row + 1) * kRow + 7) + " Tm (Cell " +
                 QByteArray::number(row + 1) + "." + QByteArray::number(column + 1) + ") Tj\n";
    }
  }
  content += "ET\n";
  return content;
}

// Objects are numbered 1 for the catalog, 2 for the page tree and 3 for the font, then 4 + 2k for
// page k and 5 + 2k for its content. Page 0 is 4 with content 5, and page 99 is 202 with 203,
// which is why the kids list and /Contents use those formulas.
QByteArray MakeDocument(int pages) {
  QList<QByteArray> objects;
  objects << "<< /Type /Catalog /Pages 2 0 R >>";
  QByteArray kids;
  for (int page = 0; page < pages; ++page) kids += QByteArray::number(4 + page * 2) + " 0 R ";
  objects << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
  objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  for (int page = 0; page < pages; ++page) {
    const QByteArray content = PageContent(page);
    objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 "
               "0 R >> >> /Contents " +
                   QByteArray::number(5 + page * 2) + " 0 R >>";
    objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                   "endstream";
  }
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  // Each offset is taken before its object is appended, so the xref entries point at the object
  // headers. They are zero-padded to 10 digits because each xref line has a fixed width.
  for (int i = 0; i < objects.size(); ++i) {
    offsets << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  // The count and /Size are one more than the objects because entry 0 is the free head of the
  // list.
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype offset : offsets) {
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

long PeakResidentKilobytes() {
  rusage usage{};
  // On Linux, ru_maxrss is in kilobytes; main divides it by 1024 to print megabytes.
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // A non-numeric or non-positive argument gives 0 or less from atoi, so it becomes 1 page.
  const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ruled.pdf"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(MakeDocument(pages)) < 0) return 1;
  }

  CDocItem entry;
  entry.path = path;
  entry.SetPageCount(pages);
  // The extractor is opened and the fonts enumerated on the first page of
  // any run; a one-page warm-up keeps that out of the figure.
  {
    CDocItem warm_up;
    warm_up.path = path;
    warm_up.SetPageCount(1);
    TableDetectionRun run(warm_up, DetectionMode{});
    QEventLoop loop;
    QObject::connect(&run, &TableDetectionRun::finished, &loop, &QEventLoop::quit);
    run.Start();
    loop.exec();
  }

  // The clock starts only after the warm-up run has finished and been destroyed.
  QElapsedTimer clock;
  clock.start();
  int done = 0;
  {
    TableDetectionRun run(entry, DetectionMode{});
    QEventLoop loop;
    // The finished signal's page count is what is reported; its second argument is ignored.
    QObject::connect(&run, &TableDetectionRun::finished, &loop,
                     [&](int pages_done, bool) {
                       done = pages_done;
                       loop.quit();
                     });
    run.Start();
    loop.exec();
  }
  const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  int tables = 0;
  // Every generated page holds exactly one ruled table, so a complete detection sums to one area
  // per page.
  for (int page = 1; page <= pages; ++page) {
    tables += static_cast<int>(entry.PageAreas(page).size());
  }

  // This stays −1 when mutool cannot be started or exits with a nonzero status, and is printed
  // that way.
  double mutool_seconds = -1;
  QProcess mutool;
  mutool.setStandardOutputFile(QProcess::nullDevice());
  mutool.setStandardErrorFile(QProcess::nullDevice());
  clock.restart();
  mutool.start(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-F"),
                                         QStringLiteral("stext"), QStringLiteral("-o"),
                                         QStringLiteral("/dev/null"), path});
  // A timeout of −1 waits however long mutool takes.
  if (mutool.waitForFinished(-1) && mutool.exitCode() == 0) {
    mutool_seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  }

  std::printf("pages\ttables\tdetect_s\tpages_per_s\tmutool_stext_s\tpeak_rss_mb\n");
  std::printf("%d\t%d\t%.3f\t%.0f\t%.3f\t%.1f\n", done, tables, seconds, done / seconds,
              mutool_seconds, static_cast<double>(PeakResidentKilobytes()) / 1024.0);
  // Returns 2 unless every page was processed and the area total equals the page count.
  return done == pages && tables == pages ? 0 : 2;
}
