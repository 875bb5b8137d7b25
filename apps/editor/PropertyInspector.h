#pragma once

// The property inspector: draws any reflected value as GUI widgets and writes the user's edits back
// into it. A chain: the custom editor filed for the value's exact type is asked first; the generic
// widgets (enumerations, numbers, strings, colours, vectors, sequences, shared pointers and
// reflected objects, recursively) handle everything else. Every edit marks the document dirty.
//
// GUI ids come from the names drawn (property names, "Element: n" and the element index), never
// from addresses: the caller pushes an id scope of its own (entity id, component name) around a
// value, so two values drawn under equal names stay apart. Main thread, inside the GUI frame.

#include <rttr/variant.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <rttr/type>
#include <string>
#include <vector>

class GenericEditorProperty;
namespace Graphics {
class Color;
}

namespace Editor {

// Draws the value and edits it in place. True when the value changed and must be written back
// where it came from. withHeader puts a reflected object's properties under a collapsing header.
bool DrawVariant(const std::string& name, rttr::variant& value, bool withHeader);

// Creates one instance of every reflected custom editor on the first call; the first class the
// reflection lists for a type keeps it. The instances live until the program ends.
void LoadPropertyEditors();
bool HasPropertyEditor(const rttr::type& type);
// Hands the value to the editor of its exact type; false when there is none or nothing changed.
bool DrawWithPropertyEditor(const std::string& name, rttr::variant& value);

// One labelled widget on a value each. Each marks the document dirty when it reports an edit
// (DrawStringCombo excepted: it picks, it does not edit the world) and returns the edit flag. An
// empty label is replaced by the widget's default label.
bool DrawBool(const std::string& label, bool* value);
bool DrawInt(const std::string& label, int* value);
// Also logs "checking." at the debug level on an edit.
bool DrawFloat(const std::string& label, float* value);
bool DrawDouble(const std::string& label, double* value);
bool DrawString(const std::string& label, std::string* value);
bool DrawColor(const std::string& label, Graphics::Color* value);
bool DrawVec2(const std::string& label, glm::vec2* value);
bool DrawVec3(const std::string& label, glm::vec3* value);
bool DrawVec4(const std::string& label, glm::vec4* value);
bool DrawCombo(const std::string& label, int* index, const char* const items[], int count,
               int popupHeight);
bool DrawStringCombo(const std::string& label, int* index, const std::vector<std::string>& items,
                     int popupHeight);
// A disabled "(?)" whose tooltip shows the text.
void HelpMarker(const char* text);

}  // namespace Editor
