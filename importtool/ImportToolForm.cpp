#include "importtool/ImportToolForm.h"

#include <map>

#include "importtool/BatchImport.h"
#include "importtool/ImportSettings.h"
#include "platform/core/Files.h"

namespace {

const char kAskDefault[] =
    "Import sample free music from Internet ?\r\nYour Internet connection must be active to enable download";
const char kUnpackingDefault[] = "Unpacking the sample songs...";
const char kNoHostText[] =
    "No download address is set: set host in the [Download] section of LKSNetImport.ini";

// The built-in message of each error box; every caption is "Error".
const std::map<std::string, std::string>& ErrorDefaults() {
  static const std::map<std::string, std::string> texts = {
      {"directorymissing", "Default music directory missing"},
      {"openfile", "Open file error"},
      {"filecorrupted", "File corrupted"},
      {"download", "Download error"},
      {"diskspace", "Not enough disk space to unpack the songs"},
  };
  return texts;
}

constexpr int kVisibleRows = 9;

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TfrmVrtImportTool::TfrmVrtImportTool(TComponent* owner)
    : TForm(owner), ini_(std::make_unique<TIniFile>(SettingsFilePath())) {
  BuildControls();
  ConnectClient();
  ShowQuestion();
}

TfrmVrtImportTool::~TfrmVrtImportTool() {
  CancelUnpacking();
  // A download cut short by closing leaves no partial archive behind.
  HttpCli1->Abort();
  DropPartialArchive();
}

void TfrmVrtImportTool::BuildControls() {
  SetName("frmVrtImportTool");
  SetCaption("Larkspur Import Tool");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientSize(545, 177);
  OnCloseQuery = [this](TObject*, bool& canClose) { canClose = !importing_; };
  // However the dialog is closed, an unpacking stops and takes back what it wrote.
  OnClose = [this](TObject*, TCloseAction&) { CancelUnpacking(); };

  auto place = [this]<class T>(T* control, TWinControl* parent, const char* name, TRect bounds) {
    control->SetName(name);
    control->SetBoundsRect(bounds);
    control->SetParent(parent);
    return control;
  };
  Panel2 = place(new TPanel(this), this, "Panel2", Bounds(0, 0, 545, 177));
  Panel2->SetCaption("");
  // Auto-size goes off before the label is placed: a label that sizes itself
  // while placed shrinks to its still empty caption and keeps that size.
  lblMessage = new TLabel(this);
  lblMessage->SetAutoSize(false);
  place(lblMessage, Panel2, "lblMessage", Bounds(16, 16, 513, 105));
  lblMessage->SetAlignment(taCenter);
  lblMessage->SetWordWrap(true);
  lblMessage->Font()->SetName("Arial");
  lblMessage->Font()->SetHeight(-16);
  BitBtn1 = place(new TBitBtn(this), Panel2, "BitBtn1", Bounds(184, 136, 75, 25));
  BitBtn1->SetKind(bkOK);
  BitBtn1->SetModalResult(mrNone);
  BitBtn1->OnClick = [this](TObject* sender) { BitBtn1Click(sender); };
  BitBtn2 = place(new TBitBtn(this), Panel2, "BitBtn2", Bounds(272, 136, 75, 25));
  BitBtn2->SetKind(bkCancel);
  BitBtn2->SetModalResult(mrNone);
  BitBtn2->OnClick = [this](TObject* sender) { BitBtn2Click(sender); };

  Panel1 = place(new TPanel(this), this, "Panel1", Bounds(0, 0, 545, 177));
  Panel1->SetCaption("");
  Panel1->SetVisible(false);
  Label1 = place(new TLabel(this), Panel1, "Label1", Bounds(16, 8, 60, 13));
  Label1->SetCaption("Importing :");
  ListBox1 = place(new TListBox(this), Panel1, "ListBox1", Bounds(16, 24, 497, 121));
  ProgressBar1 = place(new TProgressBar(this), Panel1, "ProgressBar1", Bounds(16, 152, 505, 17));
  ProgressBar1->SetMin(0);
  ProgressBar1->SetMax(100);

  Timer1 = new TTimer(this);
  Timer1->SetEnabled(false);
  Timer1->SetInterval(10);
  Timer1->SetOnTimer([this](TObject* sender) { Timer1Timer(sender); });
}

void TfrmVrtImportTool::ConnectClient() {
  HttpCli1 = new THttpCli(this);
  HttpCli1->SetAgent("Mozilla/3.0 (compatible)");
  HttpCli1->SetAccept("*/*");
  HttpCli1->SetCacheAllowed(true);
  const TDownloadSettings settings = ReadDownloadSettings(*ini_);
  HttpCli1->SetConnectTimeoutMs(settings.connectTimeoutMs);
  HttpCli1->SetStallTimeoutMs(settings.stallTimeoutMs);
  HttpCli1->SetTimeLimitMs(settings.timeLimitMs);
  HttpCli1->SetMaxBytes(settings.maxBytes);
  HttpCli1->OnDocBegin = [this](TObject* sender) { HttpCli1DocBegin(sender); };
  HttpCli1->OnDocData = [this](TObject* sender, const char* data, size_t length) {
    HttpCli1DocData(sender, data, length);
  };
  HttpCli1->OnDocEnd = [this](TObject* sender) { HttpCli1DocEnd(sender); };
  HttpCli1->OnRequestDone = [this](TObject* sender, THttpRequest request, int error) {
    HttpCli1RequestDone(sender, request, error);
  };
  HttpCli1->OnSocketError = [this](TObject*, int) { DownloadFailed(); };
  HttpCli1->OnSocksError = [this](TObject*, int) { DownloadFailed(); };
}

std::string TfrmVrtImportTool::ReadIniText(const std::string& section, const std::string& key,
                                           const std::string& fallback) {
  return ReplaceAll(ini_->ReadString(section, key, fallback), "\\r\\n", "\r\n");
}

void TfrmVrtImportTool::ShowError(const std::string& name) {
  const std::string msg = ReadIniText("ErrorMessages", "error." + name + ".msg", ErrorDefaults().at(name));
  const std::string caption = ReadIniText("ErrorMessages", "error." + name + ".caption", "Error");
  MessageBoxA(0, msg.c_str(), caption.c_str(), MB_OK | MB_SYSTEMMODAL);
}

// ---- asking and downloading ---------------------------------------------------------

void TfrmVrtImportTool::BitBtn1Click(TObject*) {
  const std::string folder = GetProgramFolder() + "data/music/default";
  // One level only: without "data/music" there is no music folder to fill.
  if (!DirectoryExists(folder) && !CreateDir(folder)) {
    ShowError("directorymissing");
    return;
  }
  const std::string host = ReadDownloadSettings(*ini_).host;
  StartSampleDownload(host.empty() ? "" : host + kSampleArchivePath, folder + "/default.zip", folder + "/");
}

void TfrmVrtImportTool::StartSampleDownload(const std::string& address, const std::string& archivePath,
                                            const std::string& targetFolder) {
  SetCursor(crHourGlass);
  archivePath_ = archivePath;
  targetFolder_ = targetFolder;
  // An archive is only ever there complete (it is renamed into place after
  // its download): one left by a run stopped before its songs were saved
  // in the catalogue is unpacked again.
  if (FileExists(archivePath)) {
    ExtractSampleZip(archivePath, targetFolder);
    return;
  }
  if (address.empty()) {
    SetCursor(crDefault);
    MessageBoxA(0, kNoHostText, "Error", MB_OK | MB_SYSTEMMODAL);
    return;
  }
  HttpCli1->Abort();
  DropPartialArchive();
  HttpCli1->SetURL(address);
  downloading_ = true;
  HttpCli1->GetASync();
}

void TfrmVrtImportTool::HttpCli1DocBegin(TObject*) {
  DropPartialArchive();  // also a link left under that name, never written through
  try {
    stream_ = std::make_unique<TFileStream>(PartialPath(), fmCreate);
  } catch (const Exception&) {
    DownloadFailed();
  }
}

void TfrmVrtImportTool::HttpCli1DocData(TObject*, const char* data, size_t length) {
  if (!stream_) return;
  bool written = false;
  try {
    written = stream_->Write(data, int64_t(length)) == int64_t(length);
  } catch (const Exception&) {
  }
  if (!written) DownloadFailed();
}

void TfrmVrtImportTool::HttpCli1DocEnd(TObject*) {
  if (stream_ && !stream_->FlushToDisk()) {
    DownloadFailed();
    return;
  }
  stream_.reset();
}

void TfrmVrtImportTool::HttpCli1RequestDone(TObject*, THttpRequest request, int error) {
  if (!downloading_) return;  // already told as a failure
  if (error != 0 || request != httpGET || stream_ || !RenameFile(PartialPath(), archivePath_)) {
    DownloadFailed();
    return;
  }
  downloading_ = false;
  SyncFolderOf(archivePath_);
  ExtractSampleZip(archivePath_, targetFolder_);
}

// Every way a download can fail ends here once: nothing of it is kept and
// the question stays, so OK tries again.
void TfrmVrtImportTool::DownloadFailed() {
  if (!downloading_) return;
  downloading_ = false;
  HttpCli1->Abort();
  DropPartialArchive();
  SetCursor(crDefault);
  ShowError("download");
}

void TfrmVrtImportTool::DropPartialArchive() {
  stream_.reset();
  if (!archivePath_.empty()) DeleteFile(PartialPath());
}

// ---- unpacking and importing ---------------------------------------------------------

bool TfrmVrtImportTool::ExtractSampleZip(const std::string& archivePath, const std::string& targetFolder) {
  if (!FileExists(archivePath) || unpacker_) return false;
  archivePath_ = archivePath;
  BitBtn1->SetEnabled(false);
  ShowUnpackProgress(0);
  unpacker_ = std::make_unique<TArchiveUnpacker>(archivePath, targetFolder, ReadUnpackLimits(*ini_));
  unpacker_->OnProgress = [this](int percent) { ShowUnpackProgress(percent); };
  unpacker_->OnDone = [this](const TUnpackResult& result) { UnpackDone(result); };
  unpacker_->Start();
  return true;
}

void TfrmVrtImportTool::ShowUnpackProgress(int percent) {
  lblMessage->SetCaption(ReadIniText("Message", "import.unpacking.msg", kUnpackingDefault) + " " +
                         std::to_string(percent) + "%");
}

void TfrmVrtImportTool::UnpackDone(const TUnpackResult& result) {
  const std::unique_ptr<TArchiveUnpacker> finished = std::move(unpacker_);
  switch (result.status) {
    case TUnpackStatus::kCannotOpen:
      // Kept, it would make every later OK fail the same way.
      DeleteFile(archivePath_);
      BackToQuestion("openfile");
      return;
    case TUnpackStatus::kNoSpace:
      // Kept: once room is made, OK unpacks it again without a download.
      BackToQuestion("diskspace");
      return;
    case TUnpackStatus::kCancelled:
      return;
    case TUnpackStatus::kDamaged:
      // Nothing of it was written; the songs already there are imported.
      DeleteFile(archivePath_);
      ShowError("filecorrupted");
      break;
    case TUnpackStatus::kItemFailed:
      ShowError("filecorrupted");
      break;
    case TUnpackStatus::kUnpacked:
      break;
  }
  StartImport();
}

// The unpacking ended without anything to import: the question is asked again.
void TfrmVrtImportTool::BackToQuestion(const std::string& error) {
  AskAgain();
  ShowError(error);
}

void TfrmVrtImportTool::CancelUnpacking() {
  if (!unpacker_) return;
  unpacker_->Cancel();
  unpacker_.reset();
  AskAgain();
}

void TfrmVrtImportTool::AskAgain() {
  SetCursor(crDefault);
  ShowQuestion();
  BitBtn1->SetEnabled(true);
}

void TfrmVrtImportTool::StartImport() {
  Panel2->SetVisible(false);
  Panel1->SetVisible(true);
  Timer1->SetEnabled(true);
}

void TfrmVrtImportTool::ShowQuestion() {
  lblMessage->SetCaption(ReadIniText("Message", "import.ask.msg", kAskDefault));
}

void TfrmVrtImportTool::Timer1Timer(TObject*) {
  Timer1->SetEnabled(false);
  importing_ = true;
  const std::string folder = GetProgramFolder();
  try {
    BatchImportFolder(folder + "data/jukebox.dat", folder + "data/music",
                      [this](const std::string& path, int total, int index) { ImportProgress(path, total, index); });
  } catch (const std::exception& e) {
    importing_ = false;
    SetCursor(crDefault);
    Application->HandleException(e);
    return;
  }
  importing_ = false;
  // The songs it brought are in the catalogue now: a later run need not unpack it again.
  if (!archivePath_.empty()) DeleteFile(archivePath_);
  Close();
}

void TfrmVrtImportTool::ImportProgress(const std::string& path, int total, int index) {
  ListBox1->Items()->Add(path);
  const int count = ListBox1->Items()->Count();
  if (count > kVisibleRows) ListBox1->SetTopIndex(count - kVisibleRows);
  if (total != ProgressBar1->Max()) ProgressBar1->SetMax(total);
  ProgressBar1->SetPosition(index + 1);
  Application->ProcessMessages();
}

void TfrmVrtImportTool::BitBtn2Click(TObject*) { Close(); }
