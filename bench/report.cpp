#include "bench/report.h"

#include <windows.h>

#include <cstdio>

namespace bench {
namespace {

std::string Number(double value) {
  char text[32];
  const double size = value < 0 ? -value : value;
  std::snprintf(text, sizeof(text), size >= 1000 ? "%.0f" : size >= 10 ? "%.1f" : size >= 0.1 ? "%.3f" : "%.4f",
                value);
  return text;
}

std::string Spread(const Summary& s, bool withP99) {
  std::string text = Number(s.median) + " [" + Number(s.p25) + ".." + Number(s.p75) + "]";
  if (withP99) text += " p99 " + Number(s.p99);
  return text;
}

// A ratio's median with its quartiles, then where the median itself lies
// (95 %) and how many bursts it rests on: whether it is known within a few
// percent.
std::string RatioSpread(const Summary& s) {
  std::string text = Spread(s, false);
  if (s.medianHigh > 0) text += " ci " + Number(s.medianLow) + ".." + Number(s.medianHigh);
  return text + " n" + std::to_string(s.count);
}

bool WantsP99(const Figure& f) { return f.metric.find("latency") != std::string::npos; }

// Creates every missing directory on the way to a file.
void MakeParents(const std::string& path) {
  for (std::size_t at = path.find_first_of("\\/", 1); at != std::string::npos;
       at = path.find_first_of("\\/", at + 1)) {
    CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  }
}

void Fields(std::FILE* out, const Summary& s) {
  std::fprintf(out, ",%.6g,%.6g,%.6g,%.6g,%zu", s.median, s.p25, s.p75, s.p99, s.count);
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

void Report::Section(const std::string& title) {
  std::printf("\n== %s ==\n", title.c_str());
  std::printf("%-24s %-30s %-6s | %-38s | %-40s | %-44s | %s\n", "case", "metric", "unit", "ours: median [p25..p75]",
              "reference: median [p25..p75]", "ratio ours/ref [p25..p75] ci of median, bursts", "target");
  std::fflush(stdout);
}

void Report::Add(const Figure& f) {
  figures_.push_back(f);
  const bool p99 = WantsP99(f);
  std::printf("%-24s %-30s %-6s | %-38s | %-40s | %-44s | %s%s%s\n", f.caseName.c_str(), f.metric.c_str(),
              f.unit.c_str(), (f.oursName + " " + Spread(f.ours, p99)).c_str(),
              f.ref ? (f.refName + " " + Spread(*f.ref, p99)).c_str() : "-",
              f.ratio ? RatioSpread(*f.ratio).c_str() : "-", f.target.c_str(), f.note.empty() ? "" : "  ",
              f.note.c_str());
  std::fflush(stdout);
}

void Report::Note(const std::string& line) {
  std::printf("   %s\n", line.c_str());
  std::fflush(stdout);
}

bool Report::WriteCsv(const std::string& path) const {
  MakeParents(path);
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) return false;
  std::fprintf(out,
               "section,case,metric,unit,ours,ours_median,ours_p25,ours_p75,ours_p99,ours_n,reference,ref_median,"
               "ref_p25,ref_p75,ref_p99,ref_n,ratio_median,ratio_p25,ratio_p75,ratio_p99,ratio_n,target,note,"
               "ratio_median_low,ratio_median_high\n");
  for (const Figure& f : figures_) {
    std::fprintf(out, "%s,%s,%s,%s,%s", Quoted(f.section).c_str(), Quoted(f.caseName).c_str(),
                 Quoted(f.metric).c_str(), Quoted(f.unit).c_str(), Quoted(f.oursName).c_str());
    Fields(out, f.ours);
    std::fprintf(out, ",%s", Quoted(f.refName).c_str());
    Fields(out, f.ref.value_or(Summary{}));
    Fields(out, f.ratio.value_or(Summary{}));
    std::fprintf(out, ",%s,%s", Quoted(f.target).c_str(), Quoted(f.note).c_str());
    const Summary ratio = f.ratio.value_or(Summary{});
    std::fprintf(out, ",%.6g,%.6g\n", ratio.medianLow, ratio.medianHigh);
  }
  return std::fclose(out) == 0;
}

}  // namespace bench
