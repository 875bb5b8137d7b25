#pragma once

// The base of the inspector's custom editors. The inspector makes one instance of every reflected
// class derived from it through EditorProperty<T> (see PropertyInspector.h) and hands it the values
// whose type is exactly the one it edits, before any generic widget is tried.

#include <rttr/variant.h>

#include <rttr/type>
#include <string>

class GenericEditorProperty {
public:
    GenericEditorProperty() = default;
    GenericEditorProperty(const GenericEditorProperty&) = delete;
    GenericEditorProperty& operator=(const GenericEditorProperty&) = delete;
    virtual ~GenericEditorProperty() = default;

    // The exact type this editor edits.
    virtual rttr::type GetPropertyType() const = 0;
    // Draws the value held inside the variant and edits it in place; true only when the value was
    // really changed, so the caller writes it back (and the document turns dirty) only then.
    virtual bool Draw(const std::string& name, rttr::variant& value) = 0;

    RTTR_ENABLE()
};
