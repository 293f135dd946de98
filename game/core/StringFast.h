#pragma once
// A growable character buffer reused for every number shown, so that refreshing a counter
// allocates nothing once the buffer has grown to the longest text. The text view is built once
// and cached until the buffer changes.
#include <cstddef>
#include <string>
#include <string_view>

class StringFast {
 public:
  explicit StringFast(std::size_t initialCapacity = 32) { m_buffer.reserve(initialCapacity); }

  StringFast& Clear() {
    m_buffer.clear();
    m_isStringGenerated = false;
    return *this;
  }
  StringFast& Append(char c) {
    m_buffer.push_back(c);
    m_isStringGenerated = false;
    return *this;
  }
  StringFast& Append(std::string_view s) {
    m_buffer.append(s);
    m_isStringGenerated = false;
    return *this;
  }
  // Keeps the content: the returned text stays valid until the buffer changes.
  const std::string& ToString() {
    if (!m_isStringGenerated) {
      m_stringGenerated.assign(m_buffer);
      m_isStringGenerated = true;
    }
    return m_stringGenerated;
  }
  std::string_view view() const { return m_buffer; }
  std::size_t m_bufferPos() const { return m_buffer.size(); }
  std::size_t m_charsCapacity() const { return m_buffer.capacity(); }

 private:
  std::string m_buffer;
  std::string m_stringGenerated;
  bool m_isStringGenerated = false;
};
