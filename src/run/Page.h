#pragma once

namespace pellucid {

enum class Page { Verify, Create, Multi, Settings, About, Processing };

} // namespace pellucid
