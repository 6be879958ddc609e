/*
 * Encodes a buffer of doubles as a mono Ogg Vorbis stream in memory, then writes it to disk in one
 * call. Samples go chunk by chunk into libvorbis, which turns them into packets; libogg packs the
 * packets into pages, and the pages are appended to one string. An Encoder serves a single stream:
 * Start has to succeed before Write, and Finish comes last because it moves the bytes out.
 */
#include "tools/sound_generator/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace sound_generator {
namespace {

constexpr int kSerialNumber = 1;
constexpr std::size_t kChunkFrames = 1024;

// The encoder's state, released in one place whatever path leaves the encoding.
class Encoder {
 public:
  Encoder() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  ~Encoder() {
    // A refused rate or quality makes Start return before these three are set up, so they are
    // cleared only if it got past that point. info_ is cleared after them because dsp_ keeps a
    // pointer to it.
    if (started_) {
      ogg_stream_clear(&stream_);
      vorbis_block_clear(&block_);
      vorbis_dsp_clear(&dsp_);
    }
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  bool Start(int sampleRate, float quality) {
    if (vorbis_encode_init_vbr(&info_, 1, sampleRate, quality) != 0) return false;
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, kSerialNumber);
    started_ = true;
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &identification);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The headers get pages of their own, so the sound starts on a fresh page.
    while (ogg_stream_flush(&stream_, &page_) != 0)
      AppendPage();
    return true;
  }

  void Write(const double* samples, std::size_t count) {
    // The buffer belongs to libvorbis and has room for count frames; they only count as input once
    // vorbis_analysis_wrote reports them.
    float** channels = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i)
      channels[0][i] = static_cast<float>(std::clamp(samples[i], -1.0, 1.0));
    vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
    Drain();
  }

  std::string Finish() {
    vorbis_analysis_wrote(&dsp_, 0);  // marks the end of the stream
    // Ending the stream releases audio the encoder was still holding back, hence one more drain.
    // The flush then forces out the last page even if it is partly filled.
    Drain();
    while (ogg_stream_flush(&stream_, &page_) != 0)
      AppendPage();
    return std::move(bytes_);
  }

 private:
  void Drain() {
    // A chunk may complete no block or several, so each stage loops until it has nothing left.
    // Pages come out here only when libogg finds them full enough; the rest waits in stream_.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page_) != 0)
          AppendPage();
      }
    }
  }

  void AppendPage() {
    // page_ only points into memory owned by stream_, so its bytes are copied before the next
    // libogg call.
    bytes_.append(reinterpret_cast<const char*>(page_.header),
                  static_cast<std::size_t>(page_.header_len));
    bytes_.append(reinterpret_cast<const char*>(page_.body),
                  static_cast<std::size_t>(page_.body_len));
  }

  vorbis_info info_{};
  vorbis_comment comment_{};
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
  ogg_page page_{};
  bool started_ = false;
  std::string bytes_;
};

}  // namespace

std::string EncodeMonoOgg(const std::vector<double>& samples, int sampleRate, float quality) {
  Encoder encoder;
  if (!encoder.Start(sampleRate, quality)) return {};
  // The last chunk may be short: 2500 samples go in as 1024, 1024 and 452.
  for (std::size_t at = 0; at < samples.size(); at += kChunkFrames)
    encoder.Write(samples.data() + at, std::min(kChunkFrames, samples.size() - at));
  return encoder.Finish();
}

bool WriteMonoOgg(const std::filesystem::path& file, const std::vector<double>& samples,
                  int sampleRate) {
  const std::string bytes = EncodeMonoOgg(samples, sampleRate, kOggQuality);
  if (bytes.empty()) return false;
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(stream);
}

}  // namespace sound_generator
