/*
 * Registers the test component types with RTTR under their own names, with constructors and
 * properties, so tests can create them and set their fields by name. Requirement metadata chains
 * TestCamera to TestTransform to TestMatrix, and TestCycleA and TestCycleB name each other.
 */
#include "support/TestComponents.h"

#include "engine/core/ComponentRequireMap.h"
#include "engine/core/Registration.h"

// TestNoDefault and TestValue skip AddComponentConstructors. The first gets only its int
// constructor, leaving no default one for the store to use. The second is not a component and gets
// a plain default constructor held as an object. The every-registered-class check skips
// TestNoDefault when it counts constructors.
RTTR_REGISTRATION {
    rttr::registration::class_<TestMatrix> matrix("TestMatrix");
    AddComponentConstructors(matrix);
    matrix.property("Value", &TestMatrix::value);

    rttr::registration::class_<TestTransform> transform("TestTransform");
    transform(rttr::metadata(Metadata::ComponentRequirements,
                             ComponentRequireMap{rttr::type::get<TestMatrix>()}));
    AddComponentConstructors(transform);
    transform.property("Y Value", &TestTransform::y).property("X Value", &TestTransform::x);

    rttr::registration::class_<TestCamera> camera("TestCamera");
    camera(rttr::metadata(Metadata::ComponentRequirements,
                          ComponentRequireMap{rttr::type::get<TestTransform>()}));
    AddComponentConstructors(camera);
    camera.property("Size", &TestCamera::size);

    rttr::registration::class_<TestBehavior> behavior("TestBehavior");
    AddComponentConstructors(behavior);

    rttr::registration::class_<OtherTestBehavior> other("OtherTestBehavior");
    AddComponentConstructors(other);

    rttr::registration::class_<TestBaseBehavior> base("TestBaseBehavior");
    AddComponentConstructors(base);
    rttr::registration::class_<TestDerivedBehavior> derived("TestDerivedBehavior");
    AddComponentConstructors(derived);

    rttr::registration::class_<TestCycleA> cycleA("TestCycleA");
    cycleA(rttr::metadata(Metadata::ComponentRequirements,
                          ComponentRequireMap{rttr::type::get<TestCycleB>()}));
    AddComponentConstructors(cycleA);
    rttr::registration::class_<TestCycleB> cycleB("TestCycleB");
    cycleB(rttr::metadata(Metadata::ComponentRequirements,
                          ComponentRequireMap{rttr::type::get<TestCycleA>()}));
    AddComponentConstructors(cycleB);

    rttr::registration::class_<TestNoDefault>("TestNoDefault")
        .constructor<int>()(rttr::policy::ctor::as_object);

    rttr::registration::class_<TestValue>("TestValue")
        .constructor<>()(rttr::policy::ctor::as_object)
        .property("Number", &TestValue::number);
}
