package pelorin.host;

/**
 * The stand-in host activity: answers device and version data from HostSettings, records every call
 * in HostRecord and otherwise does nothing a phone would (no payment, no SMS, no login is started).
 * The setting "variant" picks what rtnActivity hands out: "full" (this activity), "bare" (an
 * activity without any of the methods) or "none" (no activity).
 */
public class HostActivity {
    private static final HostActivity instance = new HostActivity();
    private static final BareActivity bare = new BareActivity();

    protected HostActivity() {}

    public static Object rtnActivity() {
        HostRecord.add("rtnActivity", "()Ljava/lang/Object;");
        String variant = HostSettings.get("variant");
        if ("bare".equals(variant)) {
            return bare;
        }
        if ("none".equals(variant)) {
            return null;
        }
        return instance;
    }

    private static String answer(String method, String key) {
        HostRecord.add(method, "()Ljava/lang/String;");
        return HostSettings.get(key);
    }

    // Device and version data.
    public String getUUID() { return answer("getUUID", "uuid"); }
    public String getDeviceId() { return answer("getDeviceId", "deviceId"); }
    public String getSim() { return answer("getSim", "sim"); }
    public String getVersionName() { return answer("getVersionName", "versionName"); }
    public String getChannelName() { return answer("getChannelName", "channelName"); }
    public String getVerCode() { return answer("getVerCode", "verCode"); }
    public String getLineNumber() { return answer("getLineNumber", "lineNumber"); }
    public String getModel() { return answer("getModel", "model"); }

    public boolean joinQQGroup(String key) {
        HostRecord.add("joinQQGroup", "(Ljava/lang/String;)Z", key);
        return Boolean.parseBoolean(HostSettings.get("joinQQGroup"));
    }

    public boolean chatQQ() {
        HostRecord.add("chatQQ", "()Z");
        return Boolean.parseBoolean(HostSettings.get("chatQQ"));
    }

    // Payments.
    public void alipay(String productId, String productName, String productName2, String orderId,
            String price, int accountId) {
        HostRecord.add("alipay",
                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                productId, productName, productName2, orderId, price, accountId);
    }

    public void wxpay(String productId, String productName, String productName2, String orderId,
            String price, String notifyUrl, int accountId) {
        HostRecord.add("wxpay",
                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                productId, productName, productName2, orderId, price, notifyUrl, accountId);
    }

    public void ytPay(String orderId, String price, String productId, String accountId) {
        HostRecord.add("ytPay", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                orderId, price, productId, accountId);
    }

    public void wxxcz(String partnerId, String prepayId, String nonceStr, String pkg, String timeStamp,
            String sign, int flag) {
        HostRecord.add("wxxcz",
                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                partnerId, prepayId, nonceStr, pkg, timeStamp, sign, flag);
    }

    // Social login.
    public void registerWx(String appId) {
        HostRecord.add("registerWx", "(Ljava/lang/String;)V", appId);
    }

    public void sendAuthRequest() {
        HostRecord.add("sendAuthRequest", "()V");
    }

    // Key store; the record never holds the secret or its protected form.
    public String protect(String clear) {
        HostRecord.add("protect", "(Ljava/lang/String;)Ljava/lang/String;", "***");
        return HostKeyStore.protect(clear);
    }

    public String unprotect(String text) {
        HostRecord.add("unprotect", "(Ljava/lang/String;)Ljava/lang/String;", "***");
        return HostKeyStore.unprotect(text);
    }

    // Static methods of the activity class.
    public static void getMobCode(String country, String phone) {
        HostRecord.add("getMobCode", "(Ljava/lang/String;Ljava/lang/String;)V", country, phone);
    }

    public static void commitMobCode(String country, String second, String first) {
        HostRecord.add("commitMobCode", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                country, second, first);
    }

    public static void jumptoUrl(String url) {
        HostRecord.add("jumptoUrl", "(Ljava/lang/String;)V", url);
    }

    // Entry points into the native side, registered by it when the host starts.
    public static native void nativeInitPlugins();
    public static native void nativeChangeAvatar(String path);
    public static native void nativePayback(String orderId, String productId, String number);
    public static native void nativeStartloading();
    public static native void nativeStoploading();
    public static native void nativePushWxCode(String code, String state);
    public static native void nativeStartSession();
    public static native void nativeStopSession();
}
