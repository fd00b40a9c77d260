/*
 * Names what a file that cannot be a statement looks like, for the import's error message.
 * ForeignFileLook judges the first bytes by their signatures, from images and documents through
 * archives to a count of control bytes, and returns empty for anything that may be text.
 * UnreadableTextLook judges text that gave no rows, by OFX markers first and then by HTML or XML
 * near the start. NotAStatementMessage puts the lead before a look, and ForeignFileMessage joins
 * reading the file's start to both.
 */
#include "import/NotAStatement.h"

#include <algorithm>
#include <array>

#include "import/StatementFile.h"
#include "import/StatementText.h"
#include "import/TextEncoding.h"

namespace tf {
namespace {

constexpr const char* kDownloadAdvice =
    ". Download the statement from your bank as CSV, OFX or QIF and import that file";
constexpr const char* kSpreadsheetAdvice =
    ". Save it as CSV in your spreadsheet program and import that file";
constexpr const char* kUnpackAdvice = ". Unpack it and import the statement inside";

// A view shorter than the signature never matches, since substr clamps to what there is.
bool StartsWith(std::string_view bytes, std::string_view magic) {
  return bytes.substr(0, magic.size()) == magic;
}

bool Holds(std::string_view bytes, std::string_view part) {
  return bytes.find(part) != std::string_view::npos;
}

struct TMagic {
  std::string_view Bytes;
  const char* Name;
};

// Image formats by the bytes they begin with.
std::string ImageName(std::string_view bytes) {
  using namespace std::string_view_literals;
  static constexpr std::array<TMagic, 8> kImages = {{
      {"\x89PNG\r\n\x1a\n"sv, "PNG"},
      {"\xff\xd8\xff"sv, "JPEG"},
      {"GIF87a"sv, "GIF"},
      {"GIF89a"sv, "GIF"},
      {"II*\0"sv, "TIFF"},
      {"MM\0*"sv, "TIFF"},
      {"\0\0\1\0"sv, "icon"},
      {"8BPS"sv, "Photoshop"},
  }};
  for (const TMagic& magic : kImages)
    if (StartsWith(bytes, magic.Bytes)) return magic.Name;
  // The size check comes first: substr at 8 throws on a view shorter than 8 bytes.
  if (bytes.size() >= 12 && StartsWith(bytes, "RIFF") && bytes.substr(8, 4) == "WEBP")
    return "WebP";
  // "BM", then the file size; a text line starting "BM" has no control bytes there.
  if (StartsWith(bytes, "BM") && bytes.size() >= 14 && bytes[6] == 0 && bytes[7] == 0) return "BMP";
  if (bytes.size() >= 12 && bytes.substr(4, 4) == "ftyp" &&
      (bytes.substr(8, 4) == "heic" || bytes.substr(8, 4) == "avif"))
    return bytes.substr(8, 4) == "heic" ? "HEIC" : "AVIF";
  return {};
}

// A zip archive: an office document keeps its parts' names near the start.
std::string ZipLook(std::string_view bytes) {
  // The names are searched in every byte passed, and the Excel test comes first, so an archive
  // naming both Excel and Word parts reads as a workbook; nothing matched means a plain archive.
  if (Holds(bytes, "xl/") || Holds(bytes, "spreadsheetml"))
    return std::string("it looks like an Excel workbook") + kSpreadsheetAdvice;
  if (Holds(bytes, "opendocument.spreadsheet"))
    return std::string("it looks like a spreadsheet (OpenDocument)") + kSpreadsheetAdvice;
  if (Holds(bytes, "word/") || Holds(bytes, "opendocument.text"))
    return std::string("it looks like a word-processor document") + kDownloadAdvice;
  return std::string("it looks like a zip archive") + kUnpackAdvice;
}

// Text has no NUL bytes and few control characters beside tabs and line breaks.
bool LooksBinary(std::string_view bytes) {
  std::size_t control = 0;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) return true;
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') ++control;
  }
  // More than one byte in ten being a control character makes it binary: 100 bytes with 11 such
  // count, with 10 do not. An empty view is text.
  return control * 10 > bytes.size();
}

}  // namespace

std::string ForeignFileLook(std::string_view bytes) {
  if (const std::string image = ImageName(bytes); !image.empty())
    return "it looks like an image (" + image + ")" + kDownloadAdvice;
  if (StartsWith(bytes, "%PDF-"))
    return std::string("it looks like a PDF document") + kDownloadAdvice;
  if (StartsWith(bytes, "PK\x03\x04")) return ZipLook(bytes);
  if (StartsWith(bytes, "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1"))
    return std::string("it looks like an older Office document (Excel or Word 97-2003)") +
           kSpreadsheetAdvice;
  if (StartsWith(bytes, "\x1f\x8b") || StartsWith(bytes, "7z\xbc\xaf\x27\x1c") ||
      StartsWith(bytes, "Rar!\x1a\x07"))
    return std::string("it looks like a compressed archive") + kUnpackAdvice;
  // UTF-16 (a Windows program's export) is read as the text it holds.
  if (IsUtf16Text(bytes)) return {};
  // The UTF-16 check above must stay before the binary test below, since such text is full of NUL
  // bytes and LooksBinary would refuse it.
  if (StartsWith(bytes,
                 "\x7f"
                 "ELF"))
    return "it looks like a program";
  if (LooksBinary(bytes)) return std::string("it holds binary data, not text") + kDownloadAdvice;
  return {};
}

std::string UnreadableTextLook(std::string_view text, bool knownLayout) {
  // Blank text yields empty, like a known layout.
  if (IsBlankText(text)) return {};
  const bool ofx = FindNoCase(text, "OFXHEADER") != std::string_view::npos ||
                   FindNoCase(text, "<OFX>") != std::string_view::npos ||
                   FindNoCase(text, "<?OFX") != std::string_view::npos;
  // OFX is judged before knownLayout, so a damaged OFX statement is reported even when its layout
  // was recognised; a closed one with no STMTTRN at all is an empty statement, not a damaged one.
  if (ofx) {
    if (FindNoCase(text, "</OFX>") == std::string_view::npos)
      return "it looks like an OFX statement, but it is damaged: it ends before its closing "
             "</OFX> tag, as a download cut short does. Download it again";
    if (FindNoCase(text, "<STMTTRN>") == std::string_view::npos) return {};
    return "it looks like an OFX statement, but it is damaged: none of its transactions reads";
  }
  if (knownLayout) return {};
  // Markup is looked for only in the first 4096 bytes, so a mention deep inside a text statement
  // does not count.
  const std::string_view start = text.substr(0, std::min<std::size_t>(text.size(), 4096));
  if (FindNoCase(start, "<html") != std::string_view::npos ||
      FindNoCase(start, "<!DOCTYPE html") != std::string_view::npos)
    return "it looks like a web page (HTML), perhaps the bank's page saved instead of the "
           "statement" +
           std::string(kDownloadAdvice);
  // HTML is tried first, so an XHTML page that opens with an XML declaration reads as a web page.
  if (FindNoCase(start, "<?xml") != std::string_view::npos)
    return "it is an XML document, but no OFX statement" + std::string(kDownloadAdvice);
  return "it is plain text, but no line of it holds a date and an amount in a layout Tallyfold "
         "knows. If it is a CSV file from your bank, choose \"Other bank (CSV)\u2026\" to map "
         "its columns";
}

std::string NotAStatementMessage(const std::string& look) {
  return kNotAStatementLead + look + ".";
}

std::string ForeignFileMessage(const std::string& fileName) {
  // Only the first kFileLookBytes bytes are read; an empty look leaves the message empty for text
  // files.
  const std::string look = ForeignFileLook(ReadStatementStart(fileName, kFileLookBytes));
  return look.empty() ? std::string() : NotAStatementMessage(look);
}

}  // namespace tf
