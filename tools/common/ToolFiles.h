#pragma once

// Files as the command-line tools read and write them: a whole file at once, and a target
// that is either its old self or the complete new file, never a part of one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qvjx::tools {

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadText(const std::filesystem::path& path);

// Writes beside the target and renames over it. Returns the reason on failure; the
// temporary file is gone either way.
std::optional<std::string> WriteFileReplacing(const std::filesystem::path& target,
                                              std::string_view bytes);

} // namespace qvjx::tools
