// The import tool's one dialog: it asks whether to fetch the sample songs,
// downloads the archive, unpacks it into the default music folder and adds
// every song under the music folder to the catalogue, listing each new one.
//
// The archive stays in the music folder until the songs it brought have been
// saved in the catalogue, so a run that is killed before that is finished by
// the next one: OK then unpacks the archive that is there instead of
// downloading it.
#pragma once

#include <memory>
#include <string>

#include "importtool/ArchiveUnpacker.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Stream.h"
#include "platform/core/Timer.h"
#include "platform/net/HttpCli.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

// Where the archive lies on a server, after the host setting.
inline constexpr char kSampleArchivePath[] = "/update/music/default.zip";

class TfrmVrtImportTool : public TForm {
  LARKSPUR_CLASS(TfrmVrtImportTool, TForm)

 public:
  explicit TfrmVrtImportTool(TComponent* owner);
  ~TfrmVrtImportTool() override;

  TPanel* Panel2 = nullptr;
  TLabel* lblMessage = nullptr;
  TBitBtn* BitBtn1 = nullptr;
  TBitBtn* BitBtn2 = nullptr;
  TPanel* Panel1 = nullptr;
  TLabel* Label1 = nullptr;
  TListBox* ListBox1 = nullptr;
  TProgressBar* ProgressBar1 = nullptr;
  TTimer* Timer1 = nullptr;
  THttpCli* HttpCli1 = nullptr;

  // The ini value with each "\r\n" written in it turned into a line break.
  std::string ReadIniText(const std::string& section, const std::string& key, const std::string& fallback);
  bool Importing() const { return importing_; }
  // Between the start of the unpacking and its end.
  bool Unpacking() const { return unpacker_ != nullptr; }

  void BitBtn1Click(TObject* sender);
  void BitBtn2Click(TObject* sender);
  void StartSampleDownload(const std::string& address, const std::string& archivePath,
                           const std::string& targetFolder);
  // Starts unpacking the archive on a worker thread (false when there is no
  // archive); the import follows when it has ended.
  bool ExtractSampleZip(const std::string& archivePath, const std::string& targetFolder);
  void Timer1Timer(TObject* sender);
  void ImportProgress(const std::string& path, int total, int index);

 private:
  void BuildControls();
  void ConnectClient();
  void HttpCli1DocBegin(TObject* sender);
  void HttpCli1DocData(TObject* sender, const char* data, size_t length);
  void HttpCli1DocEnd(TObject* sender);
  void HttpCli1RequestDone(TObject* sender, THttpRequest request, int error);
  void DownloadFailed();
  void DropPartialArchive();
  void ShowUnpackProgress(int percent);
  void UnpackDone(const TUnpackResult& result);
  void BackToQuestion(const std::string& error);
  void CancelUnpacking();
  void AskAgain();
  void StartImport();
  void ShowQuestion();
  void ShowError(const std::string& name);
  std::string PartialPath() const { return archivePath_ + ".part"; }

  std::unique_ptr<TIniFile> ini_;
  std::unique_ptr<TFileStream> stream_;
  std::unique_ptr<TArchiveUnpacker> unpacker_;
  std::string archivePath_;
  std::string targetFolder_;
  bool importing_ = false;
  bool downloading_ = false;
};
