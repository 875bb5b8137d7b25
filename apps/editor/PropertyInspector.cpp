#include "apps/editor/PropertyInspector.h"

#include <imgui.h>
#include <imgui_stdlib.h>
#include <rttr/enumeration.h>
#include <rttr/instance.h>
#include <rttr/property.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "apps/editor/GenericEditorProperty.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Log.h"
#include "engine/graphics/Color.h"

namespace Editor {

namespace {

struct PropertyEditors {
    std::unordered_map<rttr::type, std::unique_ptr<GenericEditorProperty>> byType;
    bool filled = false;
};

PropertyEditors& Editors() {
    static PropertyEditors editors;
    return editors;
}

const char* LabelOr(const std::string& label, const char* fallback) {
    return label.empty() ? fallback : label.c_str();
}

// Every widget function ends here: an edit marks the document.
bool Edited(bool edited) {
    if (edited) MarkDirty();
    return edited;
}

// A number field whose typed entry it cannot hold as a finite number ("1e39" is beyond a float,
// NaN is no number): the entry is refused, the field's numbers go back to what they were when the
// designer took the field, and the field says so until it is taken again. Nothing non-finite
// reaches a component, and so none reaches a world or archetype file.
struct NumberFieldState {
    // The field being edited and its numbers when it was taken.
    ImGuiID editedField = 0;
    std::array<double, 4> atStart{};
    // The field that refused an entry, and why.
    ImGuiID refusingField = 0;
    std::string refusal;
};

NumberFieldState& NumberFields() {
    static NumberFieldState state;
    return state;
}

template <class Number, std::size_t Count>
bool AllFinite(const Number* numbers) {
    return std::all_of(numbers, numbers + Count, [](Number n) { return std::isfinite(n); });
}

// Called right after the field's widget, with the field's numbers as they were before it: the
// edit flag to pass on (true also when a refusal put changed numbers back).
template <class Number, std::size_t Count>
bool AcceptFiniteEdit(const std::string& label, bool edited, Number* numbers,
                      const std::array<Number, Count>& before) {
    NumberFieldState& state = NumberFields();
    const ImGuiID field = ImGui::GetID(label.c_str());
    if (ImGui::IsItemActivated()) {
        state.editedField = field;
        std::copy(before.begin(), before.end(), state.atStart.begin());
        // A new entry: what the field said of the last one no longer stands.
        if (state.refusingField == field) state.refusingField = 0;
    }
    if (edited && !AllFinite<Number, Count>(numbers)) {
        for (std::size_t i = 0; i < Count; ++i) {
            numbers[i] =
                state.editedField == field ? static_cast<Number>(state.atStart[i]) : before[i];
        }
        // Said once while the entry stands, though the field applies it at every keystroke.
        if (state.refusingField != field) {
            state.refusingField = field;
            state.refusal = "Refused: " + label +
                            " takes finite numbers only (a float holds up to about 3.4e38); it "
                            "keeps its value.";
            Log(2, "Editor: %s", state.refusal.c_str());
        }
        edited = !std::equal(before.begin(), before.end(), numbers);
    }
    if (state.refusingField == field) {
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextColored(ImVec4(1.0f, 0.4f, 0.4f, 1.0f), "%s", state.refusal.c_str());
        ImGui::PopTextWrapPos();
    }
    return Edited(edited);
}

// Draws the field's widget (given the label to show) on its numbers and passes its edit on only
// when every number is finite.
template <class Number, std::size_t Count, class Widget>
bool DrawNumberField(const std::string& label, const char* fallback, Number* numbers,
                     Widget widget) {
    const std::string shown = LabelOr(label, fallback);
    std::array<Number, Count> before{};
    std::copy(numbers, numbers + Count, before.begin());
    const bool edited = widget(shown.c_str());
    return AcceptFiniteEdit(shown, edited, numbers, before);
}

// The editor a reflected class made, or null when the class cannot be created as a raw pointer.
GenericEditorProperty* CreateEditor(const rttr::type& type) {
    rttr::variant instance = type.create();
    bool converted = false;
    auto* editor = instance.convert<GenericEditorProperty*>(&converted);
    return converted ? editor : nullptr;
}

// The value's type names the enumerator shown; a choice writes the enumerator back as the type.
bool DrawEnumeration(const std::string& name, rttr::variant& value) {
    const rttr::enumeration enumeration = value.get_type().get_enumeration();
    const std::string current = enumeration.value_to_name(value).to_string();
    bool chosen = false;
    if (ImGui::BeginCombo(name.c_str(), current.c_str())) {
        for (const rttr::string_view& enumerator : enumeration.get_names()) {
            // Picking the shown enumerator again is no edit.
            if (ImGui::Selectable(enumerator.data(), false) && enumerator != current) {
                value = enumeration.name_to_value(enumerator);
                chosen = true;
            }
        }
        ImGui::EndCombo();
    }
    return Edited(chosen);
}

// The widget of a basic value type; handled turns false when the type is none of them.
bool DrawBasicValue(const std::string& name, rttr::variant& value, bool& handled) {
    handled = true;
    if (value.is_type<int>()) return DrawInt(LabelOr(name, "int"), &value.get_value<int>());
    if (value.is_type<double>()) return DrawDouble(name, &value.get_value<double>());
    if (value.is_type<float>()) return DrawFloat(name, &value.get_value<float>());
    if (value.is_type<std::string>()) return DrawString(name, &value.get_value<std::string>());
    if (value.is_type<Graphics::Color>()) {
        return DrawColor(name, &value.get_value<Graphics::Color>());
    }
    if (value.is_type<glm::vec3>()) return DrawVec3(name, &value.get_value<glm::vec3>());
    if (value.is_type<glm::vec2>()) return DrawVec2(name, &value.get_value<glm::vec2>());
    if (value.is_type<glm::vec4>()) return DrawVec4(name, &value.get_value<glm::vec4>());
    if (value.is_type<bool>()) return DrawBool(name, &value.get_value<bool>());
    handled = false;
    return false;
}

// A resize is an edit like any other: the caller writes the resized container back and the
// document turns dirty, so the new size reaches the component and the file.
bool DrawSequence(const std::string& name, rttr::variant& value) {
    if (!ImGui::CollapsingHeader(name.c_str())) return false;
    ImGui::Indent();
    rttr::variant_sequential_view sequence = value.create_sequential_view();
    bool edited = false;
    if (sequence.is_dynamic()) {
        int count = static_cast<int>(sequence.get_size());
        if (ImGui::DragInt("Count", &count, 1.0f, 0, 0, "%d")) {
            const std::size_t wanted = static_cast<std::size_t>(count < 0 ? 0 : count);
            if (wanted != sequence.get_size()) edited = Edited(sequence.set_size(wanted));
        }
    }
    for (std::size_t index = 0; index < sequence.get_size(); ++index) {
        ImGui::PushID(static_cast<int>(index));
        rttr::variant element = sequence.get_value(index).extract_wrapped_value();
        if (DrawVariant("Element: " + std::to_string(index), element, true)) {
            sequence.set_value(index, element);
            edited = true;
        }
        ImGui::PopID();
    }
    ImGui::Unindent();
    return edited;
}

void DrawMissingRegistration() {
    const double pulse = std::sin(ImGui::GetTime() * 5.0) * 50.0 + 205.0;
    const float red = static_cast<float>(static_cast<int>(pulse)) * (1.0f / 255.0f);
    ImGui::TextColored(ImVec4(red, 0.0f, 0.0f, 1.0f),
                       "This component doesnt have any registration :/ ");
}

void ShowInformation(const rttr::property& property) {
    const rttr::variant information = property.get_metadata("INFORMATION");
    if (information.is_type<std::string>() && ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s", information.get_value<std::string>().c_str());
    }
}

// Each property is drawn on a copy and written back only when its drawing reports an edit, so an
// edit deep inside reaches the object the caller passed, level by level, in the same frame.
bool DrawObject(const std::string& name, rttr::instance object, bool withHeader) {
    const auto properties = object.get_derived_type().get_properties();
    if (properties.empty()) {
        DrawMissingRegistration();
        return false;
    }
    if (withHeader && !ImGui::CollapsingHeader(name.c_str())) return false;
    ImGui::Indent();
    bool edited = false;
    for (const rttr::property& property : properties) {
        rttr::variant copy = property.get_value(object);
        const std::string propertyName = property.get_name().to_string();
        if (DrawVariant(propertyName, copy, true) && property.set_value(object, copy)) {
            edited = true;
        }
        ShowInformation(property);
    }
    ImGui::Unindent();
    return edited;
}

// A shared pointer is edited through: its object is the one every holder of the pointer sees.
bool DrawPointee(const std::string& name, const rttr::variant& value, bool withHeader) {
    const rttr::variant pointer = value.extract_wrapped_value();
    const rttr::instance object(pointer);
    if (!object.is_valid()) {
        ImGui::TextDisabled("%s: None", name.c_str());
        return false;
    }
    return DrawObject(name, object, withHeader);
}

bool DrawValue(const std::string& name, rttr::variant& value, bool withHeader) {
    const rttr::type type = value.get_type();
    if (HasPropertyEditor(type)) return Edited(DrawWithPropertyEditor(name, value));
    if (type.is_enumeration()) return DrawEnumeration(name, value);
    bool handled = false;
    const bool edited = DrawBasicValue(name, value, handled);
    if (handled) return edited;
    if (type.is_sequential_container()) return DrawSequence(name, value);
    if (type.is_wrapper()) return DrawPointee(name, value, withHeader);
    return DrawObject(name, rttr::instance(value), withHeader);
}

}  // namespace

bool DrawVariant(const std::string& name, rttr::variant& value, bool withHeader) {
    LoadPropertyEditors();
    ImGui::PushID(name.c_str());
    bool edited = false;
    if (!value.is_valid()) {
        ImGui::TextColored(ImVec4(1.0f, 0.0f, 0.0f, 1.0f), "Property is Invalid!");
    } else {
        edited = DrawValue(name, value, withHeader);
    }
    ImGui::PopID();
    return edited;
}

void LoadPropertyEditors() {
    PropertyEditors& editors = Editors();
    if (editors.filled) return;
    editors.filled = true;
    for (const rttr::type& type : rttr::type::get<GenericEditorProperty>().get_derived_classes()) {
        // EditorProperty<T> itself has one base; a concrete editor has two.
        if (type.get_base_classes().size() <= 1) continue;
        GenericEditorProperty* editor = CreateEditor(type);
        if (editor == nullptr) {
            Log(3, "Editor Error: Property editor %s cannot be created.",
                type.get_name().to_string().c_str());
            continue;
        }
        std::unique_ptr<GenericEditorProperty> owned(editor);
        const rttr::type edited = owned->GetPropertyType();
        editors.byType.emplace(edited, std::move(owned));
    }
}

bool HasPropertyEditor(const rttr::type& type) {
    return Editors().byType.count(type) > 0;
}

bool DrawWithPropertyEditor(const std::string& name, rttr::variant& value) {
    const auto found = Editors().byType.find(value.get_type());
    if (found == Editors().byType.end()) return false;
    return found->second->Draw(name, value);
}

bool DrawBool(const std::string& label, bool* value) {
    return Edited(ImGui::Checkbox(label.c_str(), value));
}

bool DrawInt(const std::string& label, int* value) {
    return Edited(ImGui::DragInt(LabelOr(label, "Int"), value, 1.0f, 0, 0, "%d"));
}

bool DrawFloat(const std::string& label, float* value) {
    return DrawNumberField<float, 1>(label, "Float", value, [value](const char* shown) {
        const bool edited = ImGui::DragFloat(shown, value, 0.1f, 0.0f, 0.0f, "%.3f");
        if (edited) Log(1, "checking.");
        return edited;
    });
}

bool DrawDouble(const std::string& label, double* value) {
    return DrawNumberField<double, 1>(label, "double", value, [value](const char* shown) {
        return ImGui::InputDouble(shown, value, 0.1, 0.0, "%.6f");
    });
}

bool DrawString(const std::string& label, std::string* value) {
    return Edited(ImGui::InputText(label.c_str(), value));
}

bool DrawColor(const std::string& label, Graphics::Color* value) {
    const ImGuiColorEditFlags flags =
        ImGuiColorEditFlags_HDR | ImGuiColorEditFlags_Float | ImGuiColorEditFlags_PickerHueWheel;
    return DrawNumberField<float, 4>(label, "Color", &value->r, [&](const char* shown) {
        return ImGui::ColorEdit4(shown, &value->r, flags);
    });
}

bool DrawVec2(const std::string& label, glm::vec2* value) {
    return DrawNumberField<float, 2>(label, "Vec3", &value->x, [value](const char* shown) {
        return ImGui::DragFloat2(shown, &value->x, 0.1f, 0.0f, 0.0f, "%.3f");
    });
}

bool DrawVec3(const std::string& label, glm::vec3* value) {
    return DrawNumberField<float, 3>(label, "Vec3", &value->x, [value](const char* shown) {
        return ImGui::DragFloat3(shown, &value->x, 0.1f, 0.0f, 0.0f, "%.3f");
    });
}

bool DrawVec4(const std::string& label, glm::vec4* value) {
    return DrawNumberField<float, 4>(label, "Vec3", &value->x, [value](const char* shown) {
        return ImGui::DragFloat4(shown, &value->x, 0.1f, 0.0f, 0.0f, "%.3f");
    });
}

bool DrawCombo(const std::string& label, int* index, const char* const items[], int count,
               int popupHeight) {
    return Edited(ImGui::Combo(label.c_str(), index, items, count, popupHeight));
}

bool DrawStringCombo(const std::string& label, int* index, const std::vector<std::string>& items,
                     int popupHeight) {
    const auto itemText = [](void* data, int item, const char** text) {
        const auto& strings = *static_cast<const std::vector<std::string>*>(data);
        *text = strings[static_cast<std::size_t>(item)].c_str();
        return true;
    };
    auto* data = const_cast<std::vector<std::string>*>(&items);
    return ImGui::Combo(label.c_str(), index, itemText, data, static_cast<int>(items.size()),
                        popupHeight);
}

void HelpMarker(const char* text) {
    ImGui::TextDisabled("(?)");
    if (!ImGui::IsItemHovered()) return;
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 35.0f);
    ImGui::TextUnformatted(text);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

}  // namespace Editor
