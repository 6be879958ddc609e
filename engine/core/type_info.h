#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Object;
class LoadContext;
class DumpContext;
class CloneMap;
template <class C>
class FieldTableBuilder;

// One entry of a type's field table. The same entry loads the field from data, dumps it and
// copies it when a template is cloned.
struct FieldInfo {
  std::string name;
  bool runtimeOnly = false;  // neither loaded, dumped nor cloned
  std::function<void(Object&, const nlohmann::json&, LoadContext&)> read;
  std::function<nlohmann::json(const Object&, DumpContext&)> write;
  std::function<void(const Object&, Object&, const CloneMap&)> copy;
};

class TypeInfo {
 public:
  TypeInfo(std::string name, const TypeInfo* base, std::function<std::unique_ptr<Object>()> create);

  const std::string& Name() const { return name_; }
  const TypeInfo* Base() const { return base_; }
  bool IsA(const TypeInfo& other) const;
  bool CanCreate() const { return static_cast<bool>(create_); }
  std::unique_ptr<Object> Create() const { return create_(); }

  // Fields of the base types first, then this type's own, each in declaration order.
  std::vector<const FieldInfo*> Fields() const;
  const FieldInfo* FindField(const std::string& name) const;

  void AddField(FieldInfo field) { ownFields_.push_back(std::move(field)); }

 private:
  std::string name_;
  const TypeInfo* base_;
  // The bases from the root down to `base_`, so that IsA is one look-up; never this type
  // itself, whose address a copy would not keep.
  std::vector<const TypeInfo*> ancestors_;
  std::function<std::unique_ptr<Object>()> create_;
  std::vector<FieldInfo> ownFields_;
};

// Types that data files may name. Each module registers its types once at start-up.
class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Add(const TypeInfo& type);
  const TypeInfo* Find(const std::string& name) const;

  template <class T>
  void Add() {
    Add(T::StaticType());
  }

 private:
  std::vector<const TypeInfo*> types_;
};

}  // namespace engine

// Declares the type's identity inside a class derived from engine::Object.
#define ENGINE_TYPE(Class)                                                \
 public:                                                                  \
  static const ::engine::TypeInfo& StaticType();                          \
  const ::engine::TypeInfo& Type() const override {                       \
    return StaticType();                                                  \
  }                                                                       \
  static void DescribeFields(::engine::FieldTableBuilder<Class>& fields); \
                                                                          \
 private:
