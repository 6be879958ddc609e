#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/type_info.h"
#include "engine/data/data_asset.h"
#include "engine/data/field_traits.h"

namespace engine {

// Stops the program with a clear message when `field` is a key the data format itself uses in
// an entry of the type: "type" (every component and data asset) or "name" (data assets). Such a
// field could never be loaded, and its dump would overwrite the key.
void CheckFieldName(const TypeInfo& type, const std::string& field, bool isDataAsset);

// Declares the fields of type C, once, in the order data files and dumps show them.
template <class C>
class FieldTableBuilder {
 public:
  explicit FieldTableBuilder(TypeInfo& type) : type_(type) {}

  template <class V>
  FieldTableBuilder& Field(std::string name, V C::*member) {
    CheckFieldName(type_, name, std::is_base_of_v<DataAsset, C>);
    FieldInfo field;
    field.name = std::move(name);
    field.read = [member](Object& object, const nlohmann::json& j, LoadContext& ctx) {
      FieldTraits<V>::Read(j, static_cast<C&>(object).*member, ctx);
    };
    field.write = [member](const Object& object, DumpContext& ctx) {
      return FieldTraits<V>::Write(static_cast<const C&>(object).*member, ctx);
    };
    field.copy = [member](const Object& src, Object& dst, const CloneMap& map) {
      FieldTraits<V>::Copy(static_cast<const C&>(src).*member, static_cast<C&>(dst).*member, map);
    };
    type_.AddField(std::move(field));
    return *this;
  }

  // A field reached through a getter and a setter (the setter may keep derived state).
  template <class V, class S>
  FieldTableBuilder& Property(std::string name, V (C::*get)() const, void (C::*set)(S)) {
    using Value = std::decay_t<V>;
    CheckFieldName(type_, name, std::is_base_of_v<DataAsset, C>);
    FieldInfo field;
    field.name = std::move(name);
    field.read = [set](Object& object, const nlohmann::json& j, LoadContext& ctx) {
      Value value{};
      FieldTraits<Value>::Read(j, value, ctx);
      (static_cast<C&>(object).*set)(value);
    };
    field.write = [get](const Object& object, DumpContext& ctx) {
      return FieldTraits<Value>::Write((static_cast<const C&>(object).*get)(), ctx);
    };
    field.copy = [get, set](const Object& src, Object& dst, const CloneMap& map) {
      Value value{};
      FieldTraits<Value>::Copy((static_cast<const C&>(src).*get)(), value, map);
      (static_cast<C&>(dst).*set)(value);
    };
    type_.AddField(std::move(field));
    return *this;
  }

 private:
  TypeInfo& type_;
};

template <class C>
TypeInfo MakeTypeInfo(const char* name, const TypeInfo* base,
                      void (*describe)(FieldTableBuilder<C>&)) {
  std::function<std::unique_ptr<Object>()> create;
  if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
    create = [] { return std::make_unique<C>(); };
  }
  TypeInfo type(name, base, std::move(create));
  FieldTableBuilder<C> builder(type);
  describe(builder);
  return type;
}

}  // namespace engine

// Defines Class::StaticType() with the field table that follows as a block:
//   ENGINE_DEFINE_TYPE(Camera, Behaviour) { fields.Field("orthographicSize", &Camera::...); }
#define ENGINE_DEFINE_TYPE(Class, BaseClass)                                                     \
  const ::engine::TypeInfo& Class::StaticType() {                                                \
    static const ::engine::TypeInfo info =                                                       \
        ::engine::MakeTypeInfo<Class>(#Class, &BaseClass::StaticType(), &Class::DescribeFields); \
    return info;                                                                                 \
  }                                                                                              \
  void Class::DescribeFields([[maybe_unused]] ::engine::FieldTableBuilder<Class>& fields)
