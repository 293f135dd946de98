#pragma once
// A growable character buffer reused for every number shown, so that refreshing a counter
// allocates nothing once the buffer has grown to the longest text. The text view is built once
// and cached until the buffer changes.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class StringFast {
 public:
  // Texts shorter than this can be written in place (Overwrite) without any copy or call.
  static constexpr std::size_t kInPlace = 16;

  explicit StringFast(std::size_t initialCapacity = 32) {
    m_buffer.reserve(initialCapacity);
    m_stringGenerated.reserve(initialCapacity);
    // Each short length has its own string of exactly that length, inside the string object
    // itself (no heap): a text of n characters is then written over string n as it stands.
    for (std::size_t n = 0; n < kInPlace; ++n) m_sized[n].assign(n, ' ');
  }

  StringFast& Clear() {
    m_buffer.clear();
    m_current = kWorking;
    m_isStringGenerated = false;
    return *this;
  }
  StringFast& Append(char c) {
    Edit();
    m_buffer.push_back(c);
    return *this;
  }
  StringFast& Append(std::string_view s) {
    Edit();
    m_buffer.append(s);
    return *this;
  }
  // Keeps the content: the returned text stays valid until the buffer changes.
  const std::string& ToString() {
    if (m_current != kWorking) return Current();
    if (!m_isStringGenerated) {
      m_stringGenerated.assign(m_buffer);
      m_isStringGenerated = true;
    }
    return m_stringGenerated;
  }
  // The content becomes n characters that the caller writes at the returned pointer, all n of
  // them and no more; ToString then hands them out without a copy. A text handed out before
  // stays as it was unless it had the same length.
  char* Overwrite(std::size_t n) {
    m_isStringGenerated = false;
    if (n < kInPlace) {
      m_current = static_cast<int>(n);
      return m_sized[n].data();
    }
    m_current = kGenerated;
    m_stringGenerated.resize(n);
    return m_stringGenerated.data();
  }
  std::string_view view() const { return m_current != kWorking ? Current() : m_buffer; }
  std::size_t m_bufferPos() const { return view().size(); }
  // The longest text the buffer holds without allocating.
  std::size_t m_charsCapacity() const {
    const std::size_t a = m_buffer.capacity(), b = m_stringGenerated.capacity();
    return a > b ? a : b;
  }

 private:
  // Before the content changes: a text written in place moves back into the working buffer.
  void Edit() {
    if (m_current != kWorking) {
      m_buffer.assign(Current());
      m_current = kWorking;
    }
    m_isStringGenerated = false;
  }

  std::string m_buffer;
  std::string m_stringGenerated;
  bool m_isStringGenerated = false;
  // Where the content is: the working buffer, or (written in place) one of the sized strings or
  // the generated string, with the working buffer stale. An index, so that copies stay sound.
  static constexpr int kWorking = -1, kGenerated = static_cast<int>(kInPlace);
  const std::string& Current() const {
    return m_current == kGenerated ? m_stringGenerated : m_sized[static_cast<std::size_t>(m_current)];
  }

  std::array<std::string, kInPlace> m_sized;
  int m_current = kWorking;
};
