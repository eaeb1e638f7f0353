#pragma once
// Objects that layout records carry: the windows and noise receiver of a house and the
// text box of a text-box record. Each kind writes and reads its own keyed-text section.
#include <cstdint>
#include <memory>
#include <string>

class CDataStream;

class CQVObject {
public:
  virtual ~CQVObject() = default;
  // Sets the kind's defaults and its section tag.
  virtual void Reset() = 0;
  // Load direction reads the section, store direction writes it; the result unchanged.
  virtual bool SerializeText(CDataStream& stream);
  // The base writes and reads nothing and succeeds.
  virtual bool TextOutput(CDataStream& stream);
  virtual bool TextInput(CDataStream& stream);
  // A copy of the same kind.
  virtual std::unique_ptr<CQVObject> Clone() const = 0;

  std::string GetTag() const { return m_strTag; }
  bool HasTag(const std::string& tag) const;  // compared without regard to case

  int32_t m_nIdent = 0;
  std::string m_strTag;

protected:
  CQVObject() = default;
  CQVObject(const CQVObject&) = default;
  CQVObject& operator=(const CQVObject&) = default;
};
