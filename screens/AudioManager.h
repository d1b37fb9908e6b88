#pragma once
// The game's one-shot sound effects by sound id, played from a small pool of
// audio sources on the component's object, unless sound is switched off. A
// component of the start scene that registers itself when it wakes.
//
//   AudioManager::PlaySound(11);   // a merge; nothing without an AudioManager
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AudioManager : public engine::Behaviour {
 public:
  // The scene's instance once it has woken, else nullptr.
  static AudioManager* Instance() { return _instance.get(); }
  // Plays the sound through the scene's instance; nothing when there is none.
  static void PlaySound(int id);
  // Music is not played: the screens call these as they show and hide.
  void PlayMusic(int /*id*/, bool /*loop*/) {}
  void StopMusic() {}

  void Awake() override;
  void OnApplicationPause(bool /*paused*/) override {}

  // The pool, for tests and benchmarks.
  size_t idleSourceCount() const { return unused_SoundAudioSourceList.size(); }
  size_t playingSourceCount() const { return used_SoundAudioSourceList.size(); }

  // The most idle sources kept.
  static constexpr int poolCount = 5;

 private:
  void Play(int id);
  std::shared_ptr<engine::AudioClip> Clip(int id);
  // Hands the source back (or drops it) once it has stopped.
  engine::Routine ReturnWhenStopped(engine::Ref<engine::AudioSource> source);

  static engine::Ref<AudioManager> _instance;
  std::map<int, std::string> audioPathDict;
  engine::Ref<engine::AudioSource> musicAudioSource;
  std::vector<engine::Ref<engine::AudioSource>> unused_SoundAudioSourceList;
  std::vector<engine::Ref<engine::AudioSource>> used_SoundAudioSourceList;
  std::map<int, std::shared_ptr<engine::AudioClip>> audioClipDict;
  float musicVolume = 0.5f;
  float soundVolume = 1;
};
