#pragma once
// An object's error: a number (0 none), a subject (usually the file concerned) and where
// it happened ("ErrorBase::LoadFile()", then "\nCalled from <caller>" per caller that
// passed it on). The texts for the numbers are loaded into the process-wide error list
// (qv::ErrorList, errorlist.h); an object's own texts map normally stays empty.
#include <cstdint>
#include <map>
#include <string>

namespace qv {

class ErrorBase {
 public:
  ErrorBase();
  virtual ~ErrorBase();
  ErrorBase(const ErrorBase&) = default;
  ErrorBase& operator=(const ErrorBase&) = default;

  // Replaces number, subject and where; a null subject or where leaves that text empty.
  void SetError(int32_t number, const char* subject = nullptr, const char* where = nullptr);
  void SetError(int32_t number, const std::string& subject, const std::string& where) {
    SetError(number, subject.c_str(), where.c_str());
  }
  // An error whose text is given whole (the kind of file at fault and the line): its
  // message is that text and where, without the number's own text, which serves files of
  // many kinds and names none of them.
  void SetErrorText(int32_t number, const std::string& text, const std::string& where);
  // Sets the error like SetError when none is recorded, else appends
  // "\nCalled from " and where to the recorded where text.
  void AddError(int32_t number, const char* subject, const char* where);
  // Number, subject and where of another object (texts and message stay).
  void CopyError(const ErrorBase& other);
  // CopyError, then "\nCalled from " and the name appended to where.
  void AddCaller(const ErrorBase& other, const char* name);
  void ClearError();

  // Stores the text under the number and widens the registered range.
  void AddText(int32_t number, const std::string& text);
  // The text of the number; empty when it has none.
  std::string LookUpText(int32_t number) const;
  bool HasText(int32_t number) const;
  // The message: the number's text (this object's, else the fallback's, else
  // "Error number %d"), then the subject and where, each after an empty line.
  // "There is no error number set." without an error.
  std::string BuildMessage(const ErrorBase* fallback);
  std::string GetText() { return BuildMessage(nullptr); }

  // Adds the texts of one error-number file ("#define SYMBOL 15017 // text").
  // A missing or unreadable file sets 15017 and gives false; a file that leaves the
  // texts empty sets 15021 but still gives true.
  bool LoadFile(const char* path);
  bool LoadFile(const std::string& path) { return LoadFile(path.c_str()); }
  // LoadFile of the path; without a path sets 15011 "No file name specified." and fails.
  bool Load(const char* path);
  bool Load(const std::string& path) { return Load(path.c_str()); }

  int32_t GetError() const { return m_nError; }
  bool IsError() const { return m_nError != 0; }
  const std::string& GetSubject() const { return m_strSubject; }
  const std::string& GetWhere() const { return m_strWhere; }
  const std::string& GetMessage() const { return m_strMessage; }
  int32_t GetMinNumber() const { return m_nMinNumber; }
  int32_t GetMaxNumber() const { return m_nMaxNumber; }
  size_t GetTextCount() const { return m_Texts.size(); }

 private:
  void AddTextIfMissing(int32_t number, const char* text);

  int32_t m_nError = 0;
  int32_t m_nMinNumber = 10000000;
  int32_t m_nMaxNumber = -10000000;
  std::string m_strSubject;
  std::string m_strWhere;
  std::string m_strMessage;
  bool m_bTextGiven = false;  // the subject is the whole text (SetErrorText)
  std::map<int32_t, std::string> m_Texts;
};

}  // namespace qv
