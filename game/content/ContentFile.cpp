/*
 * Parses a JSON file and hands out rows that check each field as it is read. Typed readers go
 * through Field, which reports an absent key, then test type and range and end in Fail on a
 * mismatch. Object and Element extend the place text as they descend, so an error deep in a table
 * can name its full path. A row only points into the parsed document, so the ContentFile must
 * outlive its rows.
 */
#include "game/content/ContentFile.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace {
// Shortens long values for error messages: 41 characters become the first 37 plus three dots, so
// the result never exceeds 40.
std::string Describe(const nlohmann::json& v) {
  std::string s = v.dump();
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}
}  // namespace

// A bad weight in the third balloon row is reported at "balloon[2].weight"; at the top level the
// field name stands alone.
void ContentRow::Fail(std::string_view field, const std::string& problem) const {
  std::string place = where_.empty() ? std::string(field) : where_ + "." + std::string(field);
  throw ContentError(file_ + ": " + place + ": " + problem);
}

void ContentRow::Fail(const std::string& problem) const {
  throw ContentError(file_ + ": " + (where_.empty() ? std::string("top level") : where_) + ": " + problem);
}

// A key whose value is null counts as present here and is turned down later by the typed readers.
const nlohmann::json& ContentRow::Field(std::string_view field) const {
  if (!value_->is_object()) Fail("expected an object, got " + Describe(*value_));
  auto it = value_->find(field);
  if (it == value_->end()) Fail(field, "missing");
  return *it;
}

int ContentRow::Int(std::string_view field) const {
  return Int(field, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int ContentRow::Int(std::string_view field, int min, int max) const {
  const nlohmann::json& v = Field(field);
  // A value written as 3.0 is refused too, because the parser stores it as a floating-point
  // number.
  if (!v.is_number_integer()) Fail(field, "expected a whole number, got " + Describe(v));
  // Read as long long so that 3000000000 meets the range test with its real value instead of being
  // narrowed to int first.
  const auto n = v.get<long long>();
  if (n < min || n > max) Fail(field, std::to_string(n) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
  return static_cast<int>(n);
}

double ContentRow::Number(std::string_view field) const {
  return Number(field, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
}

double ContentRow::Number(std::string_view field, double min, double max) const {
  const nlohmann::json& v = Field(field);
  if (!v.is_number()) Fail(field, "expected a number, got " + Describe(v));
  const double d = v.get<double>();
  // NaN compares false with both limits, so it needs the separate finiteness test.
  if (!std::isfinite(d) || d < min || d > max) {
    std::ostringstream s;
    s << d << " is outside " << min << ".." << max;
    Fail(field, s.str());
  }
  return d;
}

std::string ContentRow::String(std::string_view field, bool allowEmpty) const {
  const nlohmann::json& v = Field(field);
  if (!v.is_string()) Fail(field, "expected a text, got " + Describe(v));
  std::string s = v.get<std::string>();
  if (s.empty() && !allowEmpty) Fail(field, "must not be empty");
  return s;
}

bool ContentRow::Bool(std::string_view field) const {
  const nlohmann::json& v = Field(field);
  if (!v.is_boolean()) Fail(field, "expected true or false, got " + Describe(v));
  return v.get<bool>();
}

// Matching is exact and case-sensitive. Callers use the position as an index or enumeration value,
// so reordering the names changes what a file means.
int ContentRow::Choice(std::string_view field, std::initializer_list<std::string_view> names) const {
  const std::string s = String(field);
  int i = 0;
  for (std::string_view n : names) {
    if (n == s) return i;
    ++i;
  }
  std::string list;
  for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  Fail(field, "'" + s + "' is not one of " + list);
}

std::size_t ContentRow::Count(std::string_view field) const {
  const nlohmann::json& v = Field(field);
  if (!v.is_array()) Fail(field, "expected a list, got " + Describe(v));
  return v.size();
}

// Rows are numbered from 0 in messages. The index should stay below Count(field), since at()
// throws the JSON library's own exception beyond the end, not a ContentError.
ContentRow ContentRow::Element(std::string_view field, std::size_t index) const {
  const std::string name = (where_.empty() ? "" : where_ + ".") + std::string(field) + "[" + std::to_string(index) + "]";
  return ContentRow(file_, name, Field(field).at(index));
}

ContentRow ContentRow::Object(std::string_view field) const {
  const nlohmann::json& v = Field(field);
  if (!v.is_object()) Fail(field, "expected an object, got " + Describe(v));
  return ContentRow(file_, (where_.empty() ? "" : where_ + ".") + std::string(field), v);
}

ContentFile::ContentFile(const std::filesystem::path& path, std::string displayName)
    : name_(displayName.empty() ? path.string() : std::move(displayName)) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(name_ + ": cannot be read (missing or no permission)");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    json_ = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into a line so the author can find it.
    const std::size_t at = std::min<std::size_t>(e.byte, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    throw ContentError(name_ + ": line " + std::to_string(line) + ": not valid JSON");
  }
  // Checked once here, so root() always starts from an object.
  if (!json_.is_object()) throw ContentError(name_ + ": top level: expected an object");
}
