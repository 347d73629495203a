/*
 * Presents the microphone and synthesizer of a wave-in device as a mixer with lines and controls.
 * mixerOpen builds a MixerModel over the device's elements and stores it under a handle. Calls
 * that take a mixer object resolve either such a handle or a device number, building a fresh model
 * for a number. Each model has two destination lines, speakers and recording, with source lines
 * added in order for each element that exists. Line and control ids are computed from a line's
 * destination and source index, so calls decode them back instead of keeping a table.
 */
#include "platform/media/Mixer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/MixerElement.h"
#include "platform/media/WaveIn.h"
#include "platform/media/WaveInDevices.h"

namespace media {
namespace {

constexpr uint32_t kLineActive = 0x00000001;
constexpr uint32_t kLineSource = 0x80000000;
constexpr uint32_t kSpeakers = 0;
constexpr uint32_t kWaveIn = 1;

// The kind is the low bit of a control id, so its values must stay 0 and 1.
enum ControlKind : uint32_t { kVolume = 0, kMute = 1 };

struct Line {
  uint32_t destination;
  int32_t source;  // -1 for a destination line
  uint32_t componentType;
  MixerElement* element;  // null for a destination line
};

// One opened mixer: the elements of its device and the lines over them.
class MixerModel {
 public:
  explicit MixerModel(std::shared_ptr<MixerElements> elements)
      : elements_(std::move(elements)), synth_(MakeSynthesizerElement()) {
    // The two destinations are pushed first, which lets Destination index lines_ directly by
    // number.
    lines_.push_back({kSpeakers, -1, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, nullptr});
    lines_.push_back({kWaveIn, -1, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, nullptr});
    AddSource(kSpeakers, MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER, synth_.get());
    AddSource(kSpeakers, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, elements_->playbackMicrophone.get());
    AddSource(kWaveIn, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, elements_->captureMicrophone.get());
  }

  // Only destinations 0 and 1 exist; any other number gives null.
  const Line* Destination(uint32_t d) const { return d < 2 ? &lines_[d] : nullptr; }
  const Line* Source(uint32_t d, uint32_t s) const {
    for (const Line& l : lines_)
      if (l.destination == d && l.source == static_cast<int32_t>(s)) return &l;
    return nullptr;
  }
  const Line* ById(uint32_t id) const {
    for (const Line& l : lines_)
      if (LineId(l) == id) return &l;
    return nullptr;
  }
  // The first line of that type wins: for the microphone type that is the speakers source when it
  // exists, else the recording one.
  const Line* ByType(uint32_t type) const {
    for (const Line& l : lines_)
      if (l.componentType == type) return &l;
    return nullptr;
  }
  uint32_t SourceCount(uint32_t d) const {
    return static_cast<uint32_t>(std::count_if(lines_.begin(), lines_.end(),
                                               [d](const Line& l) { return l.destination == d && l.source >= 0; }));
  }
  // Destination lines have the ids 0 and 1, sources 0x10000 x (source + 1) + destination.
  static uint32_t LineId(const Line& l) {
    // Source 0 on destination 1 gets (0 + 1) << 16 | 1 = 0x10001.
    return l.source < 0 ? l.destination : (static_cast<uint32_t>(l.source) + 1) << 16 | l.destination;
  }
  // Control ids are the line id shifted left with the kind in the low bit: 0x10001 gives 0x20002
  // for volume and 0x20003 for mute.
  static uint32_t ControlId(const Line& l, ControlKind kind) { return LineId(l) << 1 | kind; }
  const Line* LineOfControl(uint32_t controlId) const { return ById(controlId >> 1); }
  static bool HasControl(const Line& l, ControlKind kind) {
    // Every line with an element has a volume control, and a mute only when its element supports
    // one; destination lines have none.
    return l.element && (kind == kVolume || l.element->HasMute());
  }

 private:
  void AddSource(uint32_t destination, uint32_t type, MixerElement* element) {
    // A missing element adds no line, and the next source on that destination takes the index it
    // would have had: without a synthesizer the speakers microphone becomes source 0.
    if (!element) return;
    lines_.push_back({destination, static_cast<int32_t>(SourceCount(destination)), type, element});
  }

  std::shared_ptr<MixerElements> elements_;  // shared by the open handles of the device
  std::unique_ptr<MixerElement> synth_;
  std::vector<Line> lines_;
};

class MixerHandles {
 public:
  static MixerHandles& Instance() {
    static MixerHandles handles;
    return handles;
  }
  // Handle values count up from 0x1000 and are never reused, so a closed handle stays unknown.
  HMIXER Add(std::shared_ptr<MixerModel> model) {
    std::lock_guard<std::mutex> guard(lock_);
    const uintptr_t value = next_++;
    open_[value] = std::move(model);
    return reinterpret_cast<HMIXER>(value);
  }
  bool Remove(HMIXER handle) {
    std::lock_guard<std::mutex> guard(lock_);
    return open_.erase(reinterpret_cast<uintptr_t>(handle)) > 0;
  }
  std::shared_ptr<MixerModel> Find(uintptr_t value) {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = open_.find(value);
    return it == open_.end() ? nullptr : it->second;
  }

 private:
  std::mutex lock_;
  std::unordered_map<uintptr_t, std::shared_ptr<MixerModel>> open_;
  uintptr_t next_ = 0x1000;
};

std::shared_ptr<MixerModel> OpenModel(unsigned device) {
  std::shared_ptr<MixerElements> elements = WaveInDevices::Instance().OpenMixer(device);
  if (!elements) return nullptr;
  return std::make_shared<MixerModel>(std::move(elements));
}

// The model behind a mixer object: an open handle, or a device number.
std::shared_ptr<MixerModel> Resolve(HMIXEROBJ mixer, uint32_t flags) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(mixer);
  // Without MIXER_OBJECTF_HMIXER the object is read as a device number; values above 32 bits are
  // rejected, and each call gets a model of its own.
  if (flags & MIXER_OBJECTF_HMIXER) return MixerHandles::Instance().Find(value);
  return value <= 0xFFFFFFFFu ? OpenModel(static_cast<unsigned>(value)) : nullptr;
}

void CopyName(const std::string& name, char* out, size_t size) {
  // Names are cut to fit and always end with a null: "Microphone" in an 8-byte field becomes
  // "Microph". The size must be at least 1.
  const size_t n = std::min(name.size(), size - 1);
  std::memcpy(out, name.data(), n);
  out[n] = '\0';
}

std::string LineName(const Line& l) {
  switch (l.componentType) {
    case MIXERLINE_COMPONENTTYPE_DST_SPEAKERS: return "Speakers";
    case MIXERLINE_COMPONENTTYPE_DST_WAVEIN: return "Recording";
    default: return l.element->Name();
  }
}

void Describe(const MixerModel& model, const Line& l, MIXERLINEA& out) {
  // The caller's cbStruct survives the clearing; every other field is filled afresh.
  const uint32_t size = out.cbStruct;
  std::memset(&out, 0, sizeof out);
  out.cbStruct = size;
  out.dwDestination = l.destination;
  out.dwSource = l.source < 0 ? 0 : static_cast<uint32_t>(l.source);
  out.dwLineID = MixerModel::LineId(l);
  out.fdwLine = kLineActive | (l.source < 0 ? 0 : kLineSource);
  out.dwComponentType = l.componentType;
  // A destination line has no element and always reports two channels; cConnections is its number
  // of sources.
  out.cChannels = l.element ? static_cast<uint32_t>(l.element->Channels()) : 2;
  out.cConnections = l.source < 0 ? model.SourceCount(l.destination) : 0;
  out.cControls = MixerModel::HasControl(l, kVolume) + MixerModel::HasControl(l, kMute);
  CopyName(LineName(l), out.szShortName, sizeof out.szShortName);
  CopyName(LineName(l), out.szName, sizeof out.szName);
}

void DescribeControl(const Line& l, ControlKind kind, MIXERCONTROLA& out) {
  std::memset(&out, 0, sizeof out);
  out.cbStruct = sizeof out;
  out.dwControlID = MixerModel::ControlId(l, kind);
  if (kind == kVolume) {
    out.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
    // A mono volume is flagged uniform; the step count is the element's range, so a range of 0 to
    // 31 reports 31 steps.
    out.fdwControl = l.element->Channels() == 1 ? MIXERCONTROL_CONTROLF_UNIFORM : 0;
    out.Bounds.lMinimum = static_cast<int32_t>(l.element->Minimum());
    out.Bounds.lMaximum = static_cast<int32_t>(l.element->Maximum());
    out.Metrics.cSteps = static_cast<uint32_t>(l.element->Maximum() - l.element->Minimum());
  } else {
    out.dwControlType = MIXERCONTROL_CONTROLTYPE_MUTE;
    out.fdwControl = MIXERCONTROL_CONTROLF_UNIFORM;
    out.Bounds.lMinimum = 0;
    out.Bounds.lMaximum = 1;
    out.Metrics.cSteps = 1;
  }
  const std::string name = kind == kVolume ? "Volume" : "Mute";
  CopyName(name, out.szShortName, sizeof out.szShortName);
  // The long name joins the line name and the control name, such as "Speakers Volume" style names
  // built from LineName.
  CopyName(LineName(l) + " " + name, out.szName, sizeof out.szName);
}

}  // namespace
}  // namespace media

using media::MixerHandles;
using media::MixerModel;

// There is one mixer for each wave-in device.
unsigned mixerGetNumDevs() { return waveInGetNumDevs(); }

unsigned MixerDeviceReads() { return media::WaveInDevices::Instance().MixerReads(); }

MMRESULT mixerOpen(LPHMIXER handle, unsigned device, DWORD_PTR callback, DWORD_PTR, uint32_t flags) {
  if (handle == nullptr) return MMSYSERR_INVALPARAM;
  *handle = nullptr;
  // Only a mixer opened by device number with no callback is accepted.
  if (callback != 0 || flags != MIXER_OBJECTF_MIXER) return MMSYSERR_INVALFLAG;
  auto model = media::OpenModel(device);
  if (!model) return MMSYSERR_BADDEVICEID;
  *handle = MixerHandles::Instance().Add(std::move(model));
  return MMSYSERR_NOERROR;
}

MMRESULT mixerClose(HMIXER handle) {
  return MixerHandles::Instance().Remove(handle) ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

MMRESULT mixerGetLineInfoA(HMIXEROBJ mixer, MIXERLINEA* line, uint32_t flags) {
  if (line == nullptr || line->cbStruct < sizeof(MIXERLINEA)) return MMSYSERR_INVALPARAM;
  auto model = media::Resolve(mixer, flags);
  if (!model) return MMSYSERR_INVALHANDLE;
  const media::Line* found = nullptr;
  // The low four bits choose how the line is looked up; the line structure supplies the key for
  // that lookup.
  switch (flags & 0x0F) {
    case MIXER_GETLINEINFOF_DESTINATION: found = model->Destination(line->dwDestination); break;
    case MIXER_GETLINEINFOF_SOURCE: found = model->Source(line->dwDestination, line->dwSource); break;
    case MIXER_GETLINEINFOF_LINEID: found = model->ById(line->dwLineID); break;
    case MIXER_GETLINEINFOF_COMPONENTTYPE: found = model->ByType(line->dwComponentType); break;
    default: return MMSYSERR_INVALFLAG;
  }
  if (!found) return MIXERR_INVALLINE;
  media::Describe(*model, *found, *line);
  return MMSYSERR_NOERROR;
}

MMRESULT mixerGetLineControlsA(HMIXEROBJ mixer, MIXERLINECONTROLSA* controls, uint32_t flags) {
  if (controls == nullptr || controls->pamxctrl == nullptr || controls->cbmxctrl < sizeof(MIXERCONTROLA))
    return MMSYSERR_INVALPARAM;
  auto model = media::Resolve(mixer, flags);
  if (!model) return MMSYSERR_INVALHANDLE;
  const uint32_t how = flags & 0x0F;
  // A by-id query finds its line from the control id; the other query kinds use dwLineID.
  const media::Line* line =
      how == MIXER_GETLINECONTROLSF_ONEBYID ? model->LineOfControl(controls->dwControlID) : model->ById(controls->dwLineID);
  // The error follows the lookup: a bad control id reports an invalid control, a bad line id an
  // invalid line.
  if (!line) return how == MIXER_GETLINECONTROLSF_ONEBYID ? MIXERR_INVALCONTROL : MIXERR_INVALLINE;

  std::vector<media::ControlKind> kinds;
  for (media::ControlKind kind : {media::kVolume, media::kMute})
    if (MixerModel::HasControl(*line, kind)) kinds.push_back(kind);
  auto wanted = [&](media::ControlKind kind) {
    switch (how) {
      case MIXER_GETLINECONTROLSF_ONEBYID: return MixerModel::ControlId(*line, kind) == controls->dwControlID;
      case MIXER_GETLINECONTROLSF_ONEBYTYPE:
        return (kind == media::kVolume ? MIXERCONTROL_CONTROLTYPE_VOLUME : MIXERCONTROL_CONTROLTYPE_MUTE) ==
               controls->dwControlType;
      default: return true;
    }
  };
  uint32_t written = 0;
  for (media::ControlKind kind : kinds) {
    if (!wanted(kind)) continue;
    // At least one entry is written even when cControls is 0, and never more than cControls
    // otherwise.
    if (written == std::max<uint32_t>(controls->cControls, 1)) break;
    media::DescribeControl(*line, kind, controls->pamxctrl[written++]);
  }
  if (written == 0) return MIXERR_INVALCONTROL;
  // Asking for all controls with a larger cControls than the line has fails: a volume-only line
  // with cControls 2 writes one entry and returns MMSYSERR_INVALPARAM.
  if (how == MIXER_GETLINECONTROLSF_ALL && written < controls->cControls) return MMSYSERR_INVALPARAM;
  return MMSYSERR_NOERROR;
}

namespace {

// The control, its element and the channel count the details ask for.
MMRESULT ResolveControl(HMIXEROBJ mixer, const MIXERCONTROLDETAILS* details, uint32_t flags,
                        std::shared_ptr<MixerModel>& model, const media::Line*& line, media::ControlKind& kind) {
  // Each channel needs room for at least one 32-bit value, and at least one channel must be asked
  // for.
  if (details == nullptr || details->paDetails == nullptr || details->cChannels == 0 ||
      details->cbDetails < sizeof(uint32_t))
    return MMSYSERR_INVALPARAM;
  // Only the bits above the low four are passed on to say what kind of object mixer is.
  model = media::Resolve(mixer, flags & ~0x0Fu);
  if (!model) return MMSYSERR_INVALHANDLE;
  line = model->LineOfControl(details->dwControlID);
  // The kind comes from the low bit of the id and the line from the rest, so an id for a mute on a
  // line without one is refused.
  kind = static_cast<media::ControlKind>(details->dwControlID & 1);
  if (!line || !MixerModel::HasControl(*line, kind)) return MIXERR_INVALCONTROL;
  return MMSYSERR_NOERROR;
}

uint32_t& ValueAt(const MIXERCONTROLDETAILS* details, uint32_t channel) {
  // Values are cbDetails apart, so with cbDetails 4 channel 1 reads bytes 4 to 7; the 32-bit value
  // is read from the start of each slot.
  return *reinterpret_cast<uint32_t*>(static_cast<char*>(details->paDetails) + channel * details->cbDetails);
}

}  // namespace

MMRESULT mixerGetControlDetailsA(HMIXEROBJ mixer, MIXERCONTROLDETAILS* details, uint32_t flags) {
  std::shared_ptr<MixerModel> model;
  const media::Line* line = nullptr;
  media::ControlKind kind{};
  if (MMRESULT bad = ResolveControl(mixer, details, flags, model, line, kind)) return bad;
  if (kind == media::kMute) {
    bool muted = false;
    if (!line->element->GetMute(muted)) return MMSYSERR_ERROR;
    // Mute is one value for the whole line, copied to every channel the caller asked for.
    for (uint32_t c = 0; c < details->cChannels; ++c) ValueAt(details, c) = muted ? 1 : 0;
    return MMSYSERR_NOERROR;
  }
  std::vector<long> values;
  if (!line->element->GetVolume(values) || values.empty()) return MMSYSERR_ERROR;
  for (uint32_t c = 0; c < details->cChannels; ++c)
    ValueAt(details, c) = static_cast<uint32_t>(values[std::min<size_t>(c, values.size() - 1)]);
  return MMSYSERR_NOERROR;
}

MMRESULT mixerSetControlDetails(HMIXEROBJ mixer, MIXERCONTROLDETAILS* details, uint32_t flags) {
  std::shared_ptr<MixerModel> model;
  const media::Line* line = nullptr;
  media::ControlKind kind{};
  if (MMRESULT bad = ResolveControl(mixer, details, flags, model, line, kind)) return bad;
  // Mute takes only the first channel's value; any nonzero value mutes.
  if (kind == media::kMute) return line->element->SetMute(ValueAt(details, 0) != 0) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
  // One value sets every channel; otherwise channel by channel.
  std::vector<long> values(static_cast<size_t>(line->element->Channels()));
  for (size_t c = 0; c < values.size(); ++c) {
    // The element's channel count decides how many values are set; with cChannels 1 every channel
    // reads index 0, so value 20 on a stereo element sets both channels to 20.
    const long v = ValueAt(details, std::min<uint32_t>(static_cast<uint32_t>(c), details->cChannels - 1));
    // Every value is checked against the element's range before anything is applied, so one bad
    // channel leaves the volume unchanged.
    if (v < line->element->Minimum() || v > line->element->Maximum()) return MIXERR_INVALVALUE;
    values[c] = v;
  }
  return line->element->SetVolume(values) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}
