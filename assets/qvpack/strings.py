"""The string table "MultiLanguage.plist": every key the game looks up, in every language id (0..54).

Three codes of the language table are no ISO 639-1 language: "ad" (id 0), "em" (id 12) and "px" (id 39).
They get the English text.
"""

import plistlib

# Language codes by id.
LANGUAGES = [
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en", "eo", "es", "et", "fa",
    "fi", "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no",
    "pa", "pl", "pt", "px", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi",
    "zh",
]

# key -> {language code: text}; codes without a text of their own take the English one.
TEXTS = {
    "Great Job": {
        "af": "Goed gedoen", "ar": "عمل رائع", "be": "Выдатная праца", "bg": "Страхотна работа",
        "bn": "দারুণ কাজ", "bs": "Odličan posao", "ca": "Molt bona feina", "cs": "Skvělá práce",
        "da": "Godt klaret", "de": "Gut gemacht", "el": "Μπράβο", "en": "Great Job",
        "eo": "Bonega laboro", "es": "¡Buen trabajo!", "et": "Suurepärane töö", "fa": "آفرین",
        "fi": "Hienoa työtä", "fr": "Bon travail", "he": "עבודה מצוינת", "hi": "बहुत बढ़िया",
        "hr": "Odličan posao", "hu": "Szép munka", "id": "Kerja bagus", "it": "Ottimo lavoro",
        "ja": "よくできました", "ka": "ყოჩაღ", "kn": "ಉತ್ತಮ ಕೆಲಸ", "ko": "잘했어요",
        "lt": "Puikus darbas", "lv": "Lielisks darbs", "mk": "Одлична работа", "mr": "छान काम",
        "nl": "Goed gedaan", "no": "Godt jobbet", "pa": "ਬਹੁਤ ਵਧੀਆ", "pl": "Świetna robota",
        "pt": "Bom trabalho", "ro": "Bravo", "ru": "Отличная работа", "sk": "Výborná práca",
        "sl": "Odlično delo", "sq": "Punë e shkëlqyer", "sr": "Одличан посао", "sv": "Bra jobbat",
        "ta": "அருமையான வேலை", "te": "చాలా బాగుంది", "th": "เยี่ยมมาก", "tr": "Aferin",
        "uk": "Чудова робота", "ur": "بہت خوب", "vi": "Làm tốt lắm", "zh": "干得好",
    },
}


def table():
    return {key: [texts.get(code, texts["en"]) for code in LANGUAGES] for key, texts in TEXTS.items()}


def write(path):
    with open(path, "wb") as f:
        plistlib.dump(table(), f, fmt=plistlib.FMT_XML)
