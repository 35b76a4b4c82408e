#include "comments/CommentLines.h"

#include <algorithm>

namespace pellucid {

void CommentLines::setText(std::string_view text)
{
    text_.clear();
    text_.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            text_ += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            text_ += "\r\n";
        } else {
            text_ += c;
        }
    }
}

void CommentLines::append(std::string_view line)
{
    text_ += line;
    text_ += "\r\n";
}

std::vector<std::string> CommentLines::lines() const
{
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text_.size()) {
        std::size_t end = text_.find("\r\n", start);
        if (end == std::string::npos)
            end = text_.size();
        const std::size_t length = std::min(end - start, kMaxCommentLineLength);
        result.emplace_back(text_, start, length);
        start = end + 2;
    }
    return result;
}

std::size_t CommentLines::count() const
{
    std::size_t lines = 0;
    std::size_t start = 0;
    while (start < text_.size()) {
        const std::size_t end = text_.find("\r\n", start);
        ++lines;
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return lines;
}

} // namespace pellucid
