/*
 * Plays one-shot sounds by id through audio sources that move between an idle list and a playing
 * list. Play takes an idle source or adds a new one to the component's object, then starts a
 * routine that waits for it to stop and returns or destroys it. Clips are looked up on demand and
 * cached by id. Awake has to run first, since it sets the instance and fills the id table.
 */
#include "screens/AudioManager.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "framework/assets/AssetManager.h"
#include "game/RuntimeParam.h"

engine::Ref<AudioManager> AudioManager::_instance;

void AudioManager::PlaySound(int id) {
  if (AudioManager* manager = Instance()) manager->Play(id);
}

void AudioManager::Awake() {
  _instance = this;
  audioPathDict = {{3, "audio_UI_Other_01"},
                   {4, "audio_UI_death_01"},
                   {5, "audio_UI_trophy_01"},
                   {6, "audio_UI_Fireworks_01"},
                   {11, "audio_UI_Synthesis_01"}};
  musicAudioSource = object()->AddComponent<engine::AudioSource>();
  musicAudioSource->SetVolume(musicVolume);
}

std::shared_ptr<engine::AudioClip> AudioManager::Clip(int id) {
  if (auto it = audioClipDict.find(id); it != audioClipDict.end()) return it->second;
  auto name = audioPathDict.find(id);
  if (name == audioPathDict.end()) return nullptr;
  auto clip = ZQGameFrameworkHelper::AssetHelper::AssetManager::GetInstance()->LoadObject<engine::AudioClip>(
      "audios", "audios", name->second, false, ".prefab");
  // Only a found clip is kept, so a sound asked for before its bundle is in
  // plays once the bundle has loaded.
  if (clip)
    audioClipDict[id] = clip;
  else
    engine::Log::Warning("AudioManager: sound " + std::to_string(id) + " (" + name->second + ") is not loaded");
  return clip;
}

void AudioManager::Play(int id) {
  if (RuntimeParam::GetInstance().CloseSound()) return;
  // Drops references whose source is gone, so that front() below yields one that can be used.
  std::erase_if(unused_SoundAudioSourceList, [](const auto& s) { return !s; });
  engine::Ref<engine::AudioSource> source;
  if (!unused_SoundAudioSourceList.empty()) {
    source = unused_SoundAudioSourceList.front();
    unused_SoundAudioSourceList.erase(unused_SoundAudioSourceList.begin());
  } else {
    source = object()->AddComponent<engine::AudioSource>();
    source->SetVolume(soundVolume);
    source->SetLoop(false);
  }
  used_SoundAudioSourceList.push_back(source);
  // Clip gives null for an id outside the table or a clip that is not loaded; the source still
  // goes through the waiting routine and so returns to the pool.
  source->clip = Clip(id);
  if (source->clip) source->clip->LoadAudioData();
  source->Play();
  StartRoutine(ReturnWhenStopped(source));
}

engine::Routine AudioManager::ReturnWhenStopped(engine::Ref<engine::AudioSource> source) {
  // The wait also ends when the source itself goes away, otherwise its entry would stay in the
  // playing list.
  engine::WaitUntil stopped{[source] { return !source || !source->isPlaying(); }};
  co_yield std::move(stopped);
  std::erase(used_SoundAudioSourceList, source);
  if (!source) co_return;
  // The limit applies to idle sources only: seven overlapping sounds use seven sources, and once
  // all have stopped five are kept and two destroyed.
  if (static_cast<int>(unused_SoundAudioSourceList.size()) >= poolCount)
    engine::Object::Destroy(source.get());
  else
    unused_SoundAudioSourceList.push_back(source);
}
