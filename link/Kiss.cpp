#include "link/Kiss.h"

namespace kiss {

namespace {

void putEscaped(std::string& out, unsigned char c) {
  if (c == FEND) {
    out += static_cast<char>(FESC);
    out += static_cast<char>(TFEND);
  } else if (c == FESC) {
    out += static_cast<char>(FESC);
    out += static_cast<char>(TFESC);
  } else {
    out += static_cast<char>(c);
  }
}

}  // namespace

std::string encodeData(std::string_view bytes, int port) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8 + 5);
  out += static_cast<char>(FEND);
  // The type byte is escaped like the rest: port 12 makes it 0xC0.
  putEscaped(out, static_cast<unsigned char>((port & 0x0F) << 4));
  for (char ch : bytes) putEscaped(out, static_cast<unsigned char>(ch));
  out += static_cast<char>(FEND);
  return out;
}

void Decoder::reset() {
  started_ = false;
  escape_ = false;
  bad_ = false;
  body_.clear();
}

void Decoder::endFrame(std::vector<DataFrame>& out) {
  if (bad_ || escape_) {
    ++invalid_;
  } else if (!body_.empty()) {
    unsigned char type = static_cast<unsigned char>(body_[0]);
    if ((type & 0x0F) != 0 || type == 0xFF) {
      ++ignored_;
    } else {
      DataFrame f;
      f.port = type >> 4;
      f.bytes = body_.substr(1);
      out.push_back(std::move(f));
    }
  }
  body_.clear();
  escape_ = false;
  bad_ = false;
}

void Decoder::feed(std::string_view data, std::vector<DataFrame>& out) {
  for (char ch : data) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == FEND) {
      if (started_) endFrame(out);
      started_ = true;
      continue;
    }
    if (!started_ || bad_) continue;
    if (escape_) {
      escape_ = false;
      if (c == TFEND) {
        c = FEND;
      } else if (c == TFESC) {
        c = FESC;
      } else {
        bad_ = true;
        continue;
      }
    } else if (c == FESC) {
      escape_ = true;
      continue;
    }
    if (body_.size() >= kMaxFrameBody + 1) {
      bad_ = true;
      body_.clear();
      continue;
    }
    body_ += static_cast<char>(c);
  }
}

}  // namespace kiss
