#pragma once
// Reading authored JSON tables with errors that name the file, the row and the field.
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One object of a table (or the file's top level), with the place it came from.
class ContentRow {
 public:
  ContentRow(std::string file, std::string where, const nlohmann::json& value)
      : file_(std::move(file)), where_(std::move(where)), value_(&value) {}

  [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;
  [[noreturn]] void Fail(const std::string& problem) const;

  bool Has(std::string_view field) const { return value_->contains(field); }
  const nlohmann::json& Field(std::string_view field) const;
  int Int(std::string_view field) const;
  int Int(std::string_view field, int min, int max) const;
  double Number(std::string_view field) const;
  double Number(std::string_view field, double min, double max) const;
  std::string String(std::string_view field, bool allowEmpty = false) const;
  bool Bool(std::string_view field) const;
  // A text that must be one of `names`; returns its position in the list.
  int Choice(std::string_view field, std::initializer_list<std::string_view> names) const;
  // An array field: a row for each element, named "field[i]".
  std::size_t Count(std::string_view field) const;
  ContentRow Element(std::string_view field, std::size_t index) const;
  ContentRow Object(std::string_view field) const;

  const std::string& file() const { return file_; }
  const std::string& where() const { return where_; }
  const nlohmann::json& json() const { return *value_; }

 private:
  std::string file_, where_;
  const nlohmann::json* value_;
};

// A whole content file, parsed; the top-level object is its root row.
class ContentFile {
 public:
  // Throws ContentError for a missing, unreadable or malformed file.
  explicit ContentFile(const std::filesystem::path& path, std::string displayName = {});
  ContentRow root() const { return ContentRow(name_, "", json_); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  nlohmann::json json_;
};
