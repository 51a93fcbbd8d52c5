#pragma once
// Measures labels with the font the window draws them in (DejaVu Sans), with or without a
// window: a headless run reports the same text bounds as the screen shows.
#include <memory>
#include <vector>

#include "engine/sdl/font_sizes.h"
#include "engine/ui/text_layout.h"

namespace engine::sdl {

class TtfMeasure final : public TextMeasure {
public:
    // Null when the font library or the font cannot be opened (with a log line): use the estimate.
    static std::shared_ptr<TtfMeasure> open();
    ~TtfMeasure() override;
    TtfMeasure(const TtfMeasure&) = delete;
    TtfMeasure& operator=(const TtfMeasure&) = delete;

    Vec2 size(const std::vector<TextRun>& runs, int pixel_size) override;

private:
    TtfMeasure() = default;
    std::unique_ptr<FontSizes> fonts_ = std::make_unique<FontSizes>();
};

}  // namespace engine::sdl
