#pragma once
// A main model over a recording view, settings in memory, a pinned locale and a temporary folder.

#include "app/MainModel.h"
#include "platform/Locale.h"
#include "settings/Settings.h"
#include "support/MemorySettingsStore.h"
#include "support/PinnedLocale.h"
#include "support/RecordingView.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace pellucid::test {

class ModelFixture : public ::testing::Test {
protected:
    MemorySettingsStore store;
    Settings settings{store};
    LocaleFormats locale = pinnedLocale();
    RecordingView view;
    TempDir dir;
    std::unique_ptr<MainModel> model = std::make_unique<MainModel>(view, settings, locale, "1.2.3 (build 4)");

    std::string statesOf() const
    {
        std::string states;
        for (const TFileEntry& entry : model->files.entries())
            states
                += std::string(states.empty() ? "" : ",") + (entry.State == esNone ? "-" : stateCaption(entry.State));
        return states;
    }
    void setString(std::string_view name, std::string value)
    {
        store.keys["PELLUCID"][std::string(name)] = StoredValue::string(std::move(value));
    }
};

} // namespace pellucid::test
