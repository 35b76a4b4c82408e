#pragma once
// The comment text of the SFV file last loaded or about to be written, held as the
// text of the comments window: lines joined by CR LF.

#include <string>
#include <string_view>
#include <vector>

namespace pellucid {

inline constexpr std::size_t kMaxCommentLineLength = 4096;

class CommentLines {
public:
    const std::string& text() const { return text_; }
    // Lone CR and LF become CR LF.
    void setText(std::string_view text);
    void clear() { text_.clear(); }
    void append(std::string_view line);

    // A final line break does not begin another line.
    std::size_t count() const;
    // Each line cut to its first 4096 characters.
    std::vector<std::string> lines() const;

private:
    std::string text_;
};

} // namespace pellucid
