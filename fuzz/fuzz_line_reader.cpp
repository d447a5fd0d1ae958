// convert-test's batch reading on arbitrary bytes, handed over in blocks of
// arbitrary sizes: the lines it gives are those of a plain split of the whole
// text (line ends "\n", a "\r" before it dropped, lines past the limit
// reported as too long), and every line is read as a command and run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "LineReader.h"
#include "Request.h"
#include "Runner.h"

namespace {

struct Blocks {
    std::string_view rest;
    std::uint32_t state;  // picks each block's size
};

std::size_t Read(void *context, char *buffer, std::size_t size) {
    auto &blocks = *static_cast<Blocks *>(context);
    blocks.state = blocks.state * 1103515245u + 12345u;
    std::size_t n = 1 + (blocks.state >> 16) % 9000;  // [1, 9000]
    if (n > size) n = size;
    if (n > blocks.rest.size()) n = blocks.rest.size();
    for (std::size_t i = 0; i < n; ++i) buffer[i] = blocks.rest[i];
    blocks.rest.remove_prefix(n);
    return n;
}

struct ModelLine {
    std::string text;
    bool tooLong;
};

std::vector<ModelLine> Split(std::string_view text) {
    std::vector<ModelLine> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const bool tooLong = line.size() > cli::LineReader::kMaxLine;
        lines.push_back({tooLong ? std::string() : std::string(line), tooLong});
    }
    return lines;
}

std::FILE *Null() {
    static std::FILE *null = std::fopen("/dev/null", "w");
    return null;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 4) return 0;
    // The first four bytes seed the block sizes; the rest is the batch.
    const std::uint32_t seed = std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 | std::uint32_t{data[2]} << 16 |
                               std::uint32_t{data[3]} << 24;
    Blocks blocks{{reinterpret_cast<const char *>(data) + 4, size - 4}, seed};
    const std::vector<ModelLine> expected = Split(blocks.rest);

    cli::Runner runner(Null(), Null(), (data[0] & 1) != 0 ? cli::Style::Json : cli::Style::Words, (data[0] & 2) != 0);
    cli::LineReader reader(&Read, &blocks);
    cli::LineReader::Line line;
    std::size_t count = 0;
    while (reader.Next(line)) {
        if (count >= expected.size()) std::abort();  // more lines than the text has
        const ModelLine &model = expected[count++];
        if (line.number != count || line.tooLong != model.tooLong || line.text != model.text) std::abort();
        if (line.text.size() > cli::LineReader::kMaxLine) std::abort();
        const cli::ParsedLine parsed = cli::ParseLine(line.text);
        if (parsed.kind == cli::ParsedLine::Kind::Command) runner.Run(parsed.request, line.number);
        else if (parsed.kind == cli::ParsedLine::Kind::Error) runner.ReportError(line.number, parsed.error);
    }
    if (count != expected.size()) std::abort();  // a line lost
    return 0;
}
