// OpenAL Soft voices: sources are plain 2D (listener-relative at the origin), buffers mono 16-bit.
#include "platform/backend/openal/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Log.h"

namespace dw {

namespace {
// The header keeps both handles as void*, so files that include it need no OpenAL headers; these
// two casts bring the types back.
ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
    return static_cast<ALCcontext*>(p);
}

// While it lives, whatever the audio libraries print to stderr goes to a temporary file; at the end
// each line is passed to the game's log at debug level, so a missing sound device shows as the one
// warning of the game instead of a page of library messages.
class LibraryOutputCapture {
public:
    // The redirection acts on the descriptor of the whole process, so output from other threads is
    // caught as well. Keep its lifetime short.
    LibraryOutputCapture() {
        // Text already buffered belongs to the real stderr and has to leave before the descriptor
        // changes.
        std::fflush(stderr);
        file_ = std::tmpfile();
        // Without a temporary file or a duplicate, saved_ stays -1 and stderr is left as it was.
        saved_ = file_ ? ::dup(STDERR_FILENO) : -1;
        if (saved_ >= 0 && ::dup2(::fileno(file_), STDERR_FILENO) < 0) {
            ::close(saved_);
            saved_ = -1;
        }
    }
    ~LibraryOutputCapture() {
        if (saved_ >= 0) {
            // Pushes out what is still buffered while the descriptor points at the file; after the
            // dup2 below it would reach the real stderr.
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            // Writing left the shared file position at the end, so reading has to begin with a
            // rewind.
            std::rewind(file_);
            char line[512];
            // Lines longer than 511 characters arrive in pieces, each logged as its own message.
            // Stderr is already restored, so logging here cannot feed the file being read.
            while (std::fgets(line, sizeof line, file_)) {
                const size_t n = std::strlen(line);
                if (n > 0 && line[n - 1] == '\n') line[n - 1] = '\0';
                if (line[0] != '\0') Log::Debug("audio library: %s", line);
            }
        }
        if (file_) std::fclose(file_);
    }
    LibraryOutputCapture(const LibraryOutputCapture&) = delete;
    LibraryOutputCapture& operator=(const LibraryOutputCapture&) = delete;

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};
}  // namespace

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::Open(int voices, std::string& whyNot,
                                                           const char* deviceName) {
    // The constructor is private, so make_unique cannot reach it. From here on each early return
    // runs the destructor, which releases whatever was opened so far.
    std::unique_ptr<OpenALAudioDevice> d(new OpenALAudioDevice());
    {
        // The block ends the capture before the results are examined, so only the two library
        // calls run with stderr redirected.
        const LibraryOutputCapture capture;
        d->device_ = alcOpenDevice(deviceName);
        if (d->device_) d->context_ = alcCreateContext(Dev(d->device_), nullptr);
    }
    if (!d->device_) {
        whyNot = "no OpenAL output device";
        return nullptr;
    }
    if (!d->context_ || !alcMakeContextCurrent(Ctx(d->context_))) {
        whyNot = "OpenAL context could not be created";
        return nullptr;
    }
    // Clears any earlier error, so that the check in the loop reports on alGenSources alone.
    alGetError();
    // Devices may offer fewer sources than asked; take what there is.
    for (int i = 0; i < std::max(voices, 1); ++i) {
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) break;
        // Relative to the listener and at the origin, a source keeps the same distance and
        // direction wherever the listener is.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        d->sources_.push_back(s);
    }
    if (d->sources_.empty()) {
        whyNot = "OpenAL gave no sources";
        return nullptr;
    }
    return d;
}

// The order matters: AL refuses to delete a buffer that a source still holds, so sources go first.
// The AL calls need the context current, and the context must be gone before its device is closed.
OpenALAudioDevice::~OpenALAudioDevice() {
    if (context_) {
        alcMakeContextCurrent(Ctx(context_));
        for (ALuint s : sources_) alSourceStop(s);
        if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        for (const Buffer& b : buffers_) alDeleteBuffers(1, &b.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context_));
    }
    if (device_) alcCloseDevice(Dev(device_));
}

// Returns the AL buffer holding this clip's samples, uploading them on first use, or 0 when AL
// fails. Buffers are found by address, and the weak pointer tells whether that address still means
// the same clip.
unsigned OpenALAudioDevice::BufferFor(const ClipRef& clip) {
    for (Buffer& b : buffers_) {
        if (b.key == clip.get() && !b.clip.expired()) return b.id;
    }
    // A clip that died may have left its address to a new one: its buffer is reused for the new data.
    Buffer* slot = nullptr;
    for (Buffer& b : buffers_) {
        if (b.clip.expired()) {
            bool attached = false;
            // AL rejects new data for a buffer attached to a source, even a stopped one, so a dead
            // clip's buffer is passed over until no voice holds it.
            for (ALuint s : sources_) {
                ALint buf = 0;
                alGetSourcei(s, AL_BUFFER, &buf);
                attached = attached || static_cast<ALuint>(buf) == b.id;
            }
            if (!attached) {
                slot = &b;
                break;
            }
        }
    }
    if (!slot) {
        ALuint id = 0;
        alGenBuffers(1, &id);
        if (alGetError() != AL_NO_ERROR) return 0;
        // The empty weak pointer counts as expired, so if the upload below fails, a later call can
        // pick this buffer up again.
        buffers_.push_back({{}, nullptr, id});
        slot = &buffers_.back();
    }
    const auto& samples = clip->Samples();
    alBufferData(slot->id, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) return 0;
    // Recorded only after the upload succeeded, so a failed one is never found as a match for this
    // clip.
    slot->clip = clip;
    slot->key = clip.get();
    return slot->id;
}

void OpenALAudioDevice::Start(int voice, const ClipRef& clip, float gain, float pitch, bool loop,
                              float offsetSeconds) {
    if (!Valid(voice) || !clip || clip->Samples().empty() || clip->SampleRate() <= 0) return;
    const ALuint s = sources_[voice];
    alSourceStop(s);
    // Detaching comes before BufferFor, so that the buffer this voice held can be reused if its
    // clip has died. If no buffer can be had, the voice stays silent.
    alSourcei(s, AL_BUFFER, 0);
    const unsigned buffer = BufferFor(clip);
    if (!buffer) return;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    // Set before playback starts, so the first samples already have the right gain and pitch.
    SetVoice(voice, gain, pitch, loop);
    // An offset outside the clip is ignored: 2.5 seconds into a 2 second clip starts at the
    // beginning.
    if (offsetSeconds > 0.0f && offsetSeconds < clip->Length()) alSourcef(s, AL_SEC_OFFSET, offsetSeconds);
    alSourcePlay(s);
}

void OpenALAudioDevice::SetVoice(int voice, float gain, float pitch, bool loop) {
    if (!Valid(voice)) return;
    const ALuint s = sources_[voice];
    alSourcef(s, AL_GAIN, gain);
    alSourcef(s, AL_PITCH, pitch);
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// Acts only on the matching state, because alSourcePlay restarts a source that is already playing
// and would also revive one that has finished.
void OpenALAudioDevice::SetPaused(int voice, bool paused) {
    if (!Valid(voice)) return;
    ALint state = 0;
    alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(sources_[voice]);
    if (!paused && state == AL_PAUSED) alSourcePlay(sources_[voice]);
}

void OpenALAudioDevice::Stop(int voice) {
    if (!Valid(voice)) return;
    alSourceStop(sources_[voice]);
    // Lets go of the buffer, so BufferFor can reuse it once its clip has died.
    alSourcei(sources_[voice], AL_BUFFER, 0);
}

bool OpenALAudioDevice::IsActive(int voice) const {
    if (!Valid(voice)) return false;
    ALint state = 0;
    alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
    // A paused voice still counts as active. One that played to its end or never started does not.
    return state == AL_PLAYING || state == AL_PAUSED;
}

float OpenALAudioDevice::Offset(int voice) const {
    if (!Valid(voice)) return 0.0f;
    ALfloat t = 0.0f;
    alGetSourcef(sources_[voice], AL_SEC_OFFSET, &t);
    return t;
}

void OpenALAudioDevice::SetMasterGain(float gain) {
    // masterGain_ starts at -1, so the first gain of 0 or more always reaches AL.
    if (gain == masterGain_) return;
    masterGain_ = gain;
    alListenerf(AL_GAIN, gain);
}

std::unique_ptr<AudioSystem> CreateOpenALAudioSystem(World& world, int voices) {
    std::string why;
    std::unique_ptr<AudioDevice> device = OpenALAudioDevice::Open(voices, why);
    if (!device) {
        Log::Warn("audio: %s; sounds are simulated silently", why.c_str());
        // The silent device gets the requested voice count, whereas an AL device may have ended up
        // with fewer.
        device = std::make_unique<NullAudioDevice>(voices);
    }
    return std::make_unique<AudioSystem>(world, std::move(device));
}

}  // namespace dw
