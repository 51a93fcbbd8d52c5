#pragma once
// The editor's small UI pieces: flat panels and captioned buttons, in reference pixels.
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/editor/obstacle_editor.h"

namespace content::editor_widgets {

inline const engine::Color kPanel{32, 36, 50, 235};
inline const engine::Color kButton{78, 92, 130, 255};
inline const engine::Color kInk{236, 238, 245, 255};
inline const engine::Color kDarkInk{36, 34, 48, 255};
inline const engine::Color kDim{160, 168, 190, 255};

// A flat rectangle of colour.
engine::Image& flat_panel(engine::Scene& scene, engine::Object* parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size, engine::Color colour = kPanel);
// A flat button calling `operation` of the editor, with its caption centred on it.
engine::Button& flat_button(engine::Scene& scene, engine::Object* parent, const std::string& name,
                            const std::string& caption, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                            obstacle_editor& editor, const std::string& operation, int argument = 0,
                            float font_size = 16);

// A button with a picture at its left and a caption after it: a catalogue row, a name to pick.
obstacle_editor::row_entry entry_button(engine::Scene& scene, engine::Object* parent, const std::string& name,
                                        engine::Vec2 offset, engine::Vec2 size, obstacle_editor& editor,
                                        const std::string& operation, int argument);

// The rows panel on the left and the field panel on the right.
void build_rows_panel(engine::Scene& scene, engine::Object& canvas, obstacle_editor& editor);
void build_field_panel(engine::Scene& scene, engine::Object& canvas, obstacle_editor& editor);
// The picker of names, over the stage right of the rows panel.
void build_picker(engine::Scene& scene, engine::Object& rows_panel, obstacle_editor& editor);

}  // namespace content::editor_widgets
