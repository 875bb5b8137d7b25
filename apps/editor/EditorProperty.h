#pragma once

// A custom editor of one type T. A concrete editor derives from EditorProperty<T>, is reflected
// under its own name with RTTR_ENABLE(EditorProperty<T>, GenericEditorProperty) and a default
// constructor creating raw pointers, and supplies DrawProperty.

#include "apps/editor/GenericEditorProperty.h"

template <class T>
class EditorProperty : public GenericEditorProperty {
public:
    rttr::type GetPropertyType() const override { return rttr::type::get<T>(); }

    // Edits the T stored inside the variant itself, not a copy. The variant must hold a T: the
    // inspector only hands over values of exactly this type.
    bool Draw(const std::string& name, rttr::variant& value) override {
        return DrawProperty(name, &value.get_value<T>());
    }

    // The editor's widgets for one T; true only when the value was changed.
    virtual bool DrawProperty(const std::string& name, T* value) = 0;

    RTTR_ENABLE(GenericEditorProperty)
};
