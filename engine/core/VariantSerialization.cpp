#include "engine/core/VariantSerialization.h"

#include <deque>
#include <unordered_map>
#include <utility>

#include "platform/json/JsonMisuseText.h"

namespace {

// A value the file holds that could not be read, and where it sits, so the designer is told which
// component and field to mend: the type of the outermost value read (the component), the path of
// properties and elements down to the value ("value.x", "Mesh[0]") and what was wrong with it.
class ValueReadError : public cereal::Exception {
public:
    ValueReadError(std::string type, std::string field, std::string cause)
        : cereal::Exception(Describe(type, field, cause)),
          type(std::move(type)),
          field(std::move(field)),
          cause(std::move(cause)) {}

    // The same fault seen from the value that holds this one.
    ValueReadError Within(const std::string& step) const {
        const bool joined = field.empty() || field.front() == '[';
        return ValueReadError(type, step + (joined ? "" : ".") + field, cause);
    }
    ValueReadError OfType(const std::string& outerType) const {
        return ValueReadError(outerType, field, cause);
    }

private:
    static std::string Describe(const std::string& type, const std::string& field,
                                const std::string& cause) {
        const std::string where = field.empty() ? "" : ", field \"" + field + "\"";
        const std::string component = type.empty() ? "a component whose \"type\" cannot be read"
                                                   : "component \"" + type + "\"";
        return component + where + ": " + cause;
    }

    std::string type;
    std::string field;
    std::string cause;
};

// Runs step, which reads what comes before a value's type is known: what it throws is refused as
// a value of no type, which the values holding it name.
template <class Step>
void RefusedUntyped(Step step) {
    try {
        step();
    } catch (const std::exception& error) {
        throw ValueReadError("", "", ReadableJsonError(error.what()));
    }
}

// Containers of reflected values can nest without bound, so a file could drive the reader into
// arbitrarily deep recursion; real files stay far below this.
constexpr int MaxNestingDepth = 128;

class NestingGuard {
public:
    NestingGuard() {
        if (++Depth() > MaxNestingDepth) {
            --Depth();
            throw cereal::Exception("Value nested deeper than " + std::to_string(MaxNestingDepth) +
                                    " levels");
        }
    }
    ~NestingGuard() { --Depth(); }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    static int& Depth() {
        static int depth = 0;
        return depth;
    }
};

std::unordered_map<rttr::type, VariantForm>& Forms() {
    static std::unordered_map<rttr::type, VariantForm> forms;
    return forms;
}

const VariantForm* FindForm(rttr::type type) {
    const auto& forms = Forms();
    const auto found = forms.find(type);
    return found == forms.end() ? nullptr : &found->second;
}

// Files name std::string "std::string", the name the reflection library gives the type it was built
// with. A program built by another compiler (clang's libFuzzer build) sees std::string as a second
// type of its own, named by its template arguments: every string a file holds would be passed over,
// and every string written would be named so that no other build reads it.
constexpr const char* kStringName = "std::string";

rttr::type TypeOfFileName(const std::string& name) {
    if (name == kStringName) return rttr::type::get<std::string>();
    return rttr::type::get_by_name(name);
}

std::string FileNameOf(rttr::type type) {
    if (type == rttr::type::get<std::string>()) return kStringName;
    return type.get_name().to_string();
}

// Sequence views hand out elements inside reference wrappers, and components of some kinds live in
// shared pointers: what is written is always the innermost value.
rttr::variant Unwrapped(const rttr::variant& value) {
    rttr::variant inner = value;
    while (inner.is_valid() && inner.get_type().is_wrapper()) {
        inner = inner.extract_wrapped_value();
    }
    return inner;
}

// The registered type of what a value holds, seen through a pointer.
rttr::type HeldType(const rttr::variant& value) {
    const rttr::type type = value.get_type();
    return type.is_pointer() ? type.get_raw_type() : type;
}

template <class T>
bool SavePrimitive(cereal::JSONOutputArchive& archive, const rttr::variant& value,
                   const std::string& name) {
    if (!value.is_type<T>()) return false;
    archive(cereal::make_nvp(name, value.get_value<T>()));
    return true;
}

template <class T>
bool LoadPrimitive(cereal::JSONInputArchive& archive, rttr::type type, rttr::variant& value) {
    if (type != rttr::type::get<T>()) return false;
    T loaded{};
    archive(loaded);
    value = loaded;
    return true;
}

void SaveSequence(cereal::JSONOutputArchive& archive, const rttr::variant& value) {
    const rttr::variant_sequential_view view = value.create_sequential_view();
    archive.setNextName(nullptr);
    archive.startNode();
    archive.makeArray();
    for (std::size_t index = 0; index < view.get_size(); ++index) {
        SaveVariantElement(archive, view.get_value(index));
    }
    archive.finishNode();
}

void SaveProperties(cereal::JSONOutputArchive& archive, const rttr::variant& value,
                    rttr::type type) {
    for (const rttr::property& property : type.get_properties()) {
        const std::string name = property.get_name().to_string();
        archive.setNextName(name.c_str());
        SaveVariantElement(archive, property.get_value(value));
    }
}

// The array's length is that of the array in the file, never a count the file claims.
void LoadSequence(cereal::JSONInputArchive& archive, rttr::type type, rttr::variant& value) {
    rttr::variant created = type.create();
    if (!created.is_valid()) return;
    archive.startNode();
    cereal::size_type size = 0;
    archive.loadSize(size);
    // A sequence view cannot store a reflected value as an element, so lists of them are filled
    // directly.
    auto* variants = created.is_type<std::deque<rttr::variant>>()
                         ? &created.get_value<std::deque<rttr::variant>>()
                         : nullptr;
    rttr::variant_sequential_view view = created.create_sequential_view();
    if (variants != nullptr) {
        variants->resize(size);
    } else {
        view.set_size(size);
    }
    for (std::size_t index = 0; index < size; ++index) {
        rttr::variant element;
        try {
            LoadVariantElement(archive, element);
        } catch (const ValueReadError& error) {
            throw error.Within("[" + std::to_string(index) + "]");
        }
        if (variants != nullptr) {
            (*variants)[index] = std::move(element);
        } else {
            view.set_value(index, element);
        }
    }
    archive.finishNode();
    value = std::move(created);
}

// Properties are set in file order until a key that is no property of the type; the rest of the
// object is then left unread. A value is set only when it is of exactly the property's type.
void LoadProperties(cereal::JSONInputArchive& archive, rttr::type type, rttr::variant& value) {
    rttr::variant created = type.create();
    if (!created.is_valid()) return;
    while (const char* key = archive.getNodeName()) {
        const rttr::property property = type.get_property(key);
        if (!property.is_valid()) break;
        rttr::variant loaded;
        try {
            LoadVariantElement(archive, loaded);
        } catch (const ValueReadError& error) {
            throw error.Within(key);
        }
        if (loaded.get_type() == property.get_type()) property.set_value(created, loaded);
    }
    value = std::move(created);
}

void LoadKnownType(cereal::JSONInputArchive& archive, rttr::type type, rttr::variant& value) {
    if (type.is_sequential_container()) {
        LoadSequence(archive, type, value);
        return;
    }
    if (LoadPrimitive<int>(archive, type, value) || LoadPrimitive<float>(archive, type, value) ||
        LoadPrimitive<std::string>(archive, type, value) ||
        LoadPrimitive<double>(archive, type, value) || LoadPrimitive<bool>(archive, type, value)) {
        return;
    }
    if (const VariantForm* form = FindForm(type)) {
        form->load(archive, value);
        return;
    }
    LoadProperties(archive, type, value);
}

}  // namespace

std::string SerializedTypeName(const rttr::variant& value) {
    return FileNameOf(HeldType(Unwrapped(value)));
}

void SaveVariant(cereal::JSONOutputArchive& archive, const rttr::variant& value,
                 const std::string& name) {
    if (!value.is_valid()) return;
    if (value.get_type().is_wrapper()) {
        const rttr::variant inner = Unwrapped(value);
        if (inner.is_valid()) SaveVariant(archive, inner, SerializedTypeName(inner));
        return;
    }
    const rttr::type type = HeldType(value);

    archive(cereal::make_nvp("type", FileNameOf(type)));
    if (type.is_sequential_container()) {
        SaveSequence(archive, value);
        return;
    }
    if (SavePrimitive<int>(archive, value, name) || SavePrimitive<float>(archive, value, name) ||
        SavePrimitive<std::string>(archive, value, name) ||
        SavePrimitive<double>(archive, value, name) || SavePrimitive<bool>(archive, value, name)) {
        return;
    }
    if (const VariantForm* form = FindForm(type)) {
        form->save(archive, value, name);
        return;
    }
    SaveProperties(archive, value, type);
}

std::string LoadVariant(cereal::JSONInputArchive& archive, rttr::variant& value) {
    const NestingGuard guard;
    std::string typeName;
    RefusedUntyped([&] { archive.loadValue(typeName); });
    const rttr::type type = TypeOfFileName(typeName);
    if (!type.is_valid()) return typeName;
    try {
        LoadKnownType(archive, type, value);
    } catch (const ValueReadError& error) {
        throw error.OfType(typeName);
    } catch (const std::exception& error) {
        throw ValueReadError(typeName, "", ReadableJsonError(error.what()));
    }
    return typeName;
}

void SaveVariantElement(cereal::JSONOutputArchive& archive, const rttr::variant& value) {
    archive.startNode();
    SaveVariant(archive, value, SerializedTypeName(value));
    archive.finishNode();
}

std::string LoadVariantElement(cereal::JSONInputArchive& archive, rttr::variant& value) {
    RefusedUntyped([&] { archive.startNode(); });
    std::string typeName = LoadVariant(archive, value);
    archive.finishNode();
    return typeName;
}

void RegisterVariantForm(rttr::type type, VariantForm form) {
    Forms()[type] = std::move(form);
}
