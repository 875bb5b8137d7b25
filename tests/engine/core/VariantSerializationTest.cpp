/*
 * Checks that rttr variants survive a round trip through the JSON text that Write produces and
 * Read parses back. The test data is a small registered component with one member of each kind.
 * Write puts each value in a "value0" object whose "type" names the registered type. Primitives
 * sit under a key equal to their type name, objects carry one such object per property, and
 * sequences carry a nested "value0" array. The tests pin the exact text of a write, the reader's
 * tolerance for reordered, unknown or mistyped members, and the malformed inputs and nesting
 * depths that must raise cereal::Exception.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registration.h"
#include "engine/core/VariantSerialization.h"
#include "support/VariantText.h"

namespace {

// Used both as an object-valued property of SampleComponent and as the element type of its list.
struct SampleInner {
    SampleInner() = default;
    SampleInner(int number, float weight) : number(number), weight(weight) {}
    int number = 0;
    float weight = 0.5f;
    RTTR_ENABLE()
};

// The defaults 0, 0.25 and "default" are what the tolerance cases expect to see for members the
// reader leaves unset.
struct SampleComponent : Component {
    int count = 0;
    float ratio = 0.25f;
    double precise = 0.0;
    bool flag = false;
    std::string label = "default";
    SampleInner inner;
    std::vector<SampleInner> list;
    RTTR_ENABLE(Component)
};

// A component object as the file holds it, with the given members after "type".
std::string SampleObject(const std::string& members) {
    // With no members this gives {"value0": {"type": "SampleComponent"}}. Otherwise the members
    // follow after a comma, for example `"Count": {...}` becomes `{"value0": {"type":
    // "SampleComponent", "Count": {...}}}`.
    return R"({"value0": {"type": "SampleComponent")" + (members.empty() ? "" : ", " + members) +
           "}}";
}

// Every member differs from its default, so a member that is not restored shows up in the
// comparison. The label holds an escaped quote and a non-ASCII character, and precise holds 1/3,
// so the round trip must keep both the escapes and full double precision.
SampleComponent FilledSample() {
    SampleComponent sample;
    sample.count = -42;
    sample.ratio = 0.1f;
    sample.precise = 1.0 / 3.0;
    sample.flag = true;
    sample.label = "Quote \" and \u00e9";
    sample.inner = SampleInner(7, 3.5f);
    sample.list = {SampleInner(1, 0.1f), SampleInner(2, -2.0f)};
    return sample;
}

}  // namespace

// The property names registered here are the JSON keys ("Count", "Inner" and so on). The vector
// type gets its own name and a default constructor, so the reader can build the list from the name
// it finds in "type".
RTTR_REGISTRATION {
    rttr::registration::class_<SampleInner> inner("SampleInner");
    AddComponentConstructors(inner);
    inner.property("Number", &SampleInner::number).property("Weight", &SampleInner::weight);

    rttr::registration::class_<SampleComponent> sample("SampleComponent");
    AddComponentConstructors(sample);
    sample.property("Count", &SampleComponent::count)
        .property("Ratio", &SampleComponent::ratio)
        .property("Precise", &SampleComponent::precise)
        .property("Flag", &SampleComponent::flag)
        .property("Label", &SampleComponent::label)
        .property("Inner", &SampleComponent::inner)
        .property("List", &SampleComponent::list);

    rttr::registration::class_<std::vector<SampleInner>>("vector<SampleInner>")
        .constructor<>()(rttr::policy::ctor::as_object);
}

TEST(VariantSerializationTest, WritesTheExactValueObject) {
    const std::vector<SampleInner> list = {SampleInner(4, 10.0f)};
    // Pins the whole layout: four-space indents, each property wrapped in its own typed object,
    // and a float of 10 written as 10.0.
    EXPECT_EQ(Write(list), R"({
    "value0": {
        "type": "vector<SampleInner>",
        "value0": [
            {
                "type": "SampleInner",
                "Number": {
                    "type": "int",
                    "int": 4
                },
                "Weight": {
                    "type": "float",
                    "float": 10.0
                }
            }
        ]
    }
})");
    // An empty sequence is still written, as an empty array.
    EXPECT_EQ(Write(std::vector<SampleInner>{}), R"({
    "value0": {
        "type": "vector<SampleInner>",
        "value0": []
    }
})");
}

// Only the inner key/value pair is searched for; the surrounding layout is pinned by the test
// above.
TEST(VariantSerializationTest, PrimitivesAreKeyedByTheirTypeName) {
    EXPECT_NE(Write(std::string("x")).find(R"("std::string": "x")"), std::string::npos);
    EXPECT_NE(Write(2.5).find(R"("double": 2.5)"), std::string::npos);
    EXPECT_NE(Write(false).find(R"("bool": false)"), std::string::npos);
}

TEST(VariantSerializationTest, EveryKindOfPropertyRoundTrips) {
    const SampleComponent original = FilledSample();
    const rttr::variant loaded = Read(Write(original));
    ASSERT_TRUE(loaded.is_type<SampleComponent>());
    const auto& copy = loaded.get_value<SampleComponent>();
    EXPECT_EQ(copy.count, original.count);
    EXPECT_EQ(copy.ratio, original.ratio);  // floats pass through a double exactly
    EXPECT_EQ(copy.precise, original.precise);
    EXPECT_EQ(copy.flag, original.flag);
    EXPECT_EQ(copy.label, original.label);
    EXPECT_EQ(copy.inner.number, 7);
    EXPECT_EQ(copy.inner.weight, 3.5f);
    ASSERT_EQ(copy.list.size(), 2u);
    EXPECT_EQ(copy.list[0].weight, 0.1f);
    EXPECT_EQ(copy.list[1].number, 2);

    // Writing the loaded copy gives the same text as the original, so nothing is lost or reordered
    // on the way through.
    EXPECT_EQ(Write(loaded), Write(original));
}

TEST(VariantSerializationTest, ReadingFollowsTheDocumentedTolerance) {
    struct Case {
        const char* name;
        std::string json;
        int count;
        float ratio;
        std::string label;
    };
    const std::string count = R"("Count": {"type": "int", "int": 5})";
    const std::string ratio = R"("Ratio": {"type": "float", "float": 2.0})";
    const std::string label = R"("Label": {"type": "std::string", "std::string": "set"})";
    // "Gone" stops reading the object: Count before it is set to 5, while Label after it keeps
    // "default". A double-typed Ratio is not converted, but reading goes on to Label. A member of
    // an unregistered type is skipped, and Count after it is still read.
    const Case cases[] = {
        {"members in any order", SampleObject(label + ", " + ratio + ", " + count), 5, 2.0f, "set"},
        {"an unknown key ends the object", SampleObject(count + R"(, "Gone": {}, )" + label), 5,
         0.25f, "default"},
        {"a value of another type is not converted",
         SampleObject(R"("Ratio": {"type": "double", "double": 2.0}, )" + label), 0, 0.25f, "set"},
        {"a value of an unknown type is skipped",
         SampleObject(R"("Ratio": {"type": "Nothing", "x": 1}, )" + count), 5, 0.25f, "default"},
        {"no members keeps the defaults", SampleObject(""), 0, 0.25f, "default"},
    };
    for (const Case& entry : cases) {
        const rttr::variant loaded = Read(entry.json);
        ASSERT_TRUE(loaded.is_type<SampleComponent>()) << entry.name;
        const auto& sample = loaded.get_value<SampleComponent>();
        EXPECT_EQ(sample.count, entry.count) << entry.name;
        EXPECT_EQ(sample.ratio, entry.ratio) << entry.name;
        EXPECT_EQ(sample.label, entry.label) << entry.name;
    }
}

TEST(VariantSerializationTest, UnknownTypeLeavesTheValueUntouched) {
    // Calls LoadVariantElement directly on an archive opened at the top object. Because the type
    // name is not registered, the variant keeps its earlier value of 17.
    std::istringstream text(R"({"value0": {"type": "NoSuchType", "NoSuchType": 3}})");
    cereal::JSONInputArchive archive(text);
    rttr::variant value = 17;
    LoadVariantElement(archive, value);
    EXPECT_EQ(value.get_value<int>(), 17);
}

TEST(VariantSerializationTest, MalformedValueObjectsThrowArchiveErrors) {
    // In order: "type" not first, a non-string type, a fractional int, a missing value, a string
    // for a bool, a non-array sequence, a mistyped property inside an element, a non-object
    // property, and a top value that is not an object.
    const char* const malformed[] = {
        R"({"value0": {"Count": {"type": "int", "int": 5}, "type": "SampleComponent"}})",
        R"({"value0": {"type": 12}})",
        R"({"value0": {"type": "int", "int": 1.5}})",
        R"({"value0": {"type": "int"}})",
        R"({"value0": {"type": "bool", "bool": "yes"}})",
        R"({"value0": {"type": "vector<SampleInner>", "value0": 3}})",
        R"({"value0": {"type": "vector<SampleInner>", "value0": [{"type": "SampleInner",
            "Number": {"type": "int", "int": "one"}}]}})",
        R"({"value0": {"type": "SampleComponent", "Inner": 4}})",
        R"({"value0": 5})",
    };
    for (const char* json : malformed) {
        EXPECT_THROW(Read(json), cereal::Exception) << json;
    }
}

// 1000 nested vector objects exceed the reader's nesting limit, so Read must throw instead of
// descending through all of them.
TEST(VariantSerializationTest, NestingBeyondTheLimitIsAnError) {
    std::string json;
    const int depth = 1000;
    for (int level = 0; level < depth; ++level) {
        json += R"({"type": "vector<SampleInner>", "value0": [)";
    }
    for (int level = 0; level < depth; ++level) json += "]}";
    EXPECT_THROW(Read(R"({"value0": )" + json + "}"), cereal::Exception);
}
