/*
 * Reads a whole file into a string, and replaces a file by writing a randomly named sibling and
 * renaming it over the target, so a reader sees either the old file or the complete new one.
 */
#include "common/ToolFiles.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace qvjx::tools {

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    // Binary mode keeps every byte, CR LF included, so the text is the file's bytes as they are.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> WriteFileReplacing(const std::filesystem::path& target,
                                              std::string_view bytes) {
    std::random_device entropy;
    std::filesystem::path temporary;
    std::FILE* file = nullptr;
    // Up to 16 suffixes below 1000000 are tried, so a name already taken is skipped; the target is
    // untouched if every attempt fails.
    for (int attempt = 0; attempt < 16 && file == nullptr; ++attempt) {
        temporary = target;
        temporary += ".tmp" + std::to_string(entropy() % 1000000u);
        // "x": fails rather than reuse a file someone else is writing.
        file = std::fopen(temporary.c_str(), "wbx");
    }
    if (file == nullptr) {
        return "cannot create a temporary file beside it";
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (!written || !closed) {
        std::filesystem::remove(temporary, error);
        return "cannot write the file";
    }
    // Renaming only after fclose succeeded means the data are complete before the target changes.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return "cannot replace the file: " + error.message();
    }
    return std::nullopt;
}

} // namespace qvjx::tools
